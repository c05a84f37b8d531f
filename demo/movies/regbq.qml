import QtQuick

// Letter filling: one letter of the word is missing; pick it from four.
MovieScene {
    id: root
    title: "补全单词"
    banner: "#66bb6a"

    property string str_read: "0"
    property string txttotal: ""
    property string str_word: ""
    property string txta: ""
    property string txtb: ""
    property string txtc: ""
    property string txtd: ""
    property string str_key: ""
    property string str_hanzi: ""
    property string str_yingyu: ""

    property bool answered: false

    function callFrame(n) {
        if (n !== 1)
            return
        answered = false
        wordText.text = str_word
        for (let i = 0; i < cards.count; ++i)
            cards.itemAt(i).mark = ""
        if (str_yingyu !== "")
            player.playSound(str_yingyu)
    }
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    function choose(card, slot) {
        if (answered)
            return
        if (slot === str_key) {
            answered = true
            card.mark = "right"
            card.pop()
            wordText.text = str_word.replace("__", card.text)
            stars.burst()
            player.fscommand("btnright", "buquanword")
        } else {
            card.mark = "wrong"
            card.shake()
            player.fscommand("btnbuquan_notright", "")
        }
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

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 112
        text: "缺了哪个字母？点一点！"
        color: "#01579b"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 28; font.bold: true
    }

    Rectangle {
        id: board
        x: 150; y: 160
        width: 560; height: 170
        radius: 36
        color: "white"
        border.color: "#a5d6a7"; border.width: 8
        // The word shrinks to the room left of the speaker button.
        Text {
            id: wordText
            objectName: "word"
            anchors.left: parent.left; anchors.leftMargin: 24
            anchors.right: speaker.left; anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - 30
            color: "#2e7d32"
            font.family: "Noto Sans"
            font.pixelSize: 86; font.bold: true
            fontSizeMode: Text.Fit; minimumPixelSize: 12
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        MovieSpeaker {
            id: speaker
            anchors.right: parent.right; anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 64; height: 64
            url: root.str_yingyu
        }
        MovieStars { id: stars; anchors.centerIn: parent }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 360
        spacing: 30
        Repeater {
            id: cards
            model: [ { slot: "a", colour: "#42a5f5" }, { slot: "b", colour: "#ffa726" },
                     { slot: "c", colour: "#ab47bc" }, { slot: "d", colour: "#ec407a" } ]
            delegate: MovieCard {
                id: card
                required property var modelData
                objectName: "txt" + modelData.slot
                width: 150; height: 130
                fontSize: 70
                colour: modelData.colour
                text: root["txt" + modelData.slot]
                active: !root.answered
                onClicked: root.choose(card, card.modelData.slot)
            }
        }
    }

    MovieButton {
        objectName: "btn_practice_exit"
        x: 700; y: 520
        width: 130; height: 80
        text: "返回"
        fontSize: 28
        colour: "#ef5350"
        onClicked: player.fscommand("btn_practice_exit", "")
    }
}
