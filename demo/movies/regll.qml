import QtQuick

// Word browse: the host shows one word after another; the movie shows the
// word with its picture (or its meaning) and speaks it.
MovieScene {
    id: root
    title: "单词浏览"
    banner: "#ffa726"

    property string str_read: "1"
    property string str_quick: "0"
    property string str_word: ""
    property string str_word_img: "2"
    property string str_word_path: ""
    property string str_chinese: ""
    property string str_hanzi: ""
    property string str_yingyu: ""

    property bool playing: false

    function callFrame(n) {
        if (n !== 1)
            return
        wordText.text = str_word
        picture.source = str_word_img === "1" ? str_word_path : ""
        meaningText.text = str_word_img === "1" ? "" : str_chinese
        quickChip.checked = str_quick === "1"
        chineseChip.checked = str_read === "1"
        card.opacity = 0
        card.scale = 0.6
        showCard.restart()
        speech.step = 0
        speech.restart()
        speech.speak()
    }
    function gotoFrame(n) {
        if (n === 0)
            speech.stop()
    }
    function play() { playing = true }
    function stop() {
        playing = false
        speech.stop()
    }

    // English first, then the meaning when asked for, and in the slow pace
    // the English once more.
    Timer {
        id: speech
        property int step: 0
        interval: 2200
        repeat: true
        function speak() {
            const order = [root.str_yingyu]
            if (root.str_read === "1")
                order.push(root.str_hanzi)
            if (root.str_quick !== "1")
                order.push(root.str_yingyu)
            if (step >= order.length) {
                stop()
                return
            }
            if (order[step] !== "")
                player.playSound(order[step])
            ++step
        }
        onTriggered: speak()
    }

    Rectangle {
        id: card
        x: 130; y: 118
        width: 600; height: 390
        radius: 40
        color: "white"
        border.color: "#ffcc80"; border.width: 8

        ParallelAnimation {
            id: showCard
            NumberAnimation { target: card; property: "opacity"; to: 1; duration: 350 }
            NumberAnimation { target: card; property: "scale"; to: 1; duration: 450; easing.type: Easing.OutBack }
        }

        Image {
            id: picture
            visible: status === Image.Ready
            anchors.horizontalCenter: parent.horizontalCenter
            y: 26
            width: 230; height: 230
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            smooth: true
        }
        Text {
            id: meaningText
            visible: !picture.visible
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            // Clear of the speaker in the card's corner.
            width: parent.width - 200; height: 200
            color: "#e64a19"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 84; font.bold: true
            fontSizeMode: Text.Fit; minimumPixelSize: 24
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: wordText
            objectName: "word"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 262
            width: parent.width - 40; height: 110
            color: "#1565c0"
            font.family: "Noto Sans"
            font.pixelSize: 86; font.bold: true
            fontSizeMode: Text.Fit; minimumPixelSize: 12
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        MovieSpeaker {
            anchors.right: parent.right; anchors.rightMargin: 18
            anchors.top: parent.top; anchors.topMargin: 18
            width: 70; height: 70
            url: root.str_yingyu
        }
    }

    Row {
        x: 40; y: 540
        spacing: 18
        MovieChip {
            id: quickChip
            objectName: "chkquick"
            text: "快速浏览"
            onToggled: (checked) => player.fscommand(checked ? "chkquick" : "chknotquick", "")
        }
        MovieChip {
            id: chineseChip
            objectName: "chkchinese"
            text: "朗读中文"
            checked: true
            onToggled: (checked) => player.fscommand(checked ? "chkchinese" : "chknotchinese", "")
        }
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
