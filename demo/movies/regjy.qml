import QtQuick

// Memorising: one word at a time; the child says whether it is remembered.
MovieScene {
    id: root
    title: "单词记忆"
    banner: "#ec407a"

    property string str_read: "0"
    property string txttotal: ""
    property string str_word: ""
    property string str_hanzi: ""
    property string str_yingyu: ""

    property bool answered: false

    function callFrame(n) {
        if (n !== 1)
            return
        answered = false
        wordText.text = str_word
        card.scale = 0.6
        showCard.restart()
        if (str_yingyu !== "")
            player.playSound(str_yingyu)
        if (str_read === "1")
            meaningLater.restart()
    }
    function gotoFrame(n) {}
    function play() {}
    function stop() { meaningLater.stop() }

    Timer {
        id: meaningLater
        interval: 1800
        onTriggered: if (root.str_hanzi !== "") player.playSound(root.str_hanzi)
    }

    Rectangle {
        anchors.right: parent.right; anchors.rightMargin: 126
        y: 40
        width: leftText.implicitWidth + 40; height: 48; radius: 24
        color: "#fffde7"; border.color: "#ffca28"; border.width: 3
        Text {
            id: leftText
            anchors.centerIn: parent
            text: "还剩 " + root.txttotal + " 个单词"
            color: "#5d4037"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 22; font.bold: true
        }
    }

    Rectangle {
        id: card
        x: 150; y: 108
        width: 560; height: 200
        radius: 40
        color: "white"
        border.color: "#f48fb1"; border.width: 8
        NumberAnimation { id: showCard; target: card; property: "scale"; to: 1; duration: 400; easing.type: Easing.OutBack }

        Text {
            id: wordText
            objectName: "word"
            anchors.centerIn: parent
            width: parent.width - 60; height: parent.height - 40
            color: "#ad1457"
            font.family: "Noto Sans"
            font.pixelSize: 90; font.bold: true
            fontSizeMode: Text.Fit; minimumPixelSize: 12
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        MovieStars { id: stars; anchors.centerIn: parent }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 322
        spacing: 30
        MovieSpeaker { url: root.str_yingyu; caption: "听英文" }
        MovieSpeaker { url: root.str_hanzi; caption: "听中文"; colour: "#ffb74d" }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 440
        spacing: 40
        MovieButton {
            objectName: "btnrember"
            width: 200; height: 90
            text: "✔ 记住了"
            fontSize: 32
            colour: "#66bb6a"
            enabled: !root.answered
            onClicked: {
                root.answered = true
                stars.burst()
                player.fscommand("btnrember", "")
            }
        }
        MovieButton {
            objectName: "btnnorember"
            width: 200; height: 90
            text: "还没记住"
            fontSize: 32
            colour: "#ffa726"
            enabled: !root.answered
            onClicked: {
                root.answered = true
                player.fscommand("btnnorember", "")
            }
        }
    }

    MovieChip {
        objectName: "chkautosz"
        x: 30; y: 552
        text: "没记住的自动加入生词本"
        checked: true
        onToggled: (checked) => player.fscommand(checked ? "chkautosz" : "chknoautosz", "")
    }

    MovieButton {
        objectName: "btn_study_exit"
        x: 700; y: 520
        width: 130; height: 80
        text: "返回"
        fontSize: 28
        colour: "#ef5350"
        onClicked: player.fscommand("btn_study_exit", "")
    }
}
