import QtQuick

// Listen and choose: a word is spoken; pick its meaning (or the word) from
// four cards. A wrong card is answered here and the child tries again.
MovieScene {
    id: root
    title: "听音选词"
    banner: "#29b6f6"

    property string str_read: "0"
    property string txtspeek: ""
    property string txt1: ""
    property string txt2: ""
    property string txt3: ""
    property string txt4: ""
    property string txttotal: ""
    property string str_key: ""
    property string str_word_path: ""

    property bool answered: false
    property int wrongSound: 0

    function callFrame(n) {
        if (n !== 0)
            return
        answered = false
        promptText.text = ""
        for (let i = 0; i < cards.count; ++i)
            cards.itemAt(i).mark = ""
        speakPrompt()
    }
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    function speakPrompt() {
        if (str_word_path !== "")
            player.playSound(str_word_path)
    }

    function choose(card) {
        if (answered || card.mark === "wrong")
            return
        if (card.text === str_key) {
            answered = true
            card.mark = "right"
            card.pop()
            promptText.text = txtspeek
            stars.burst()
            player.fscommand("btnright", "tingyinlianxi")
        } else {
            card.mark = "wrong"
            card.shake()
            player.playSound(Qt.resolvedUrl("../sndsoft/wrong_" + (wrongSound++ % 8) + ".mp3"))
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

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 115
        width: 560; height: 170
        MovieSpeaker {
            id: speakerButton
            objectName: "replay"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120; height: 120
            url: root.str_word_path
            caption: "再听一遍"
        }
        MovieStars { id: stars; anchors.centerIn: speakerButton }
        // Right of the speaker, shrunk to the room up to the movie's edge.
        Text {
            id: promptText
            anchors.left: speakerButton.right; anchors.leftMargin: 30
            anchors.verticalCenter: speakerButton.verticalCenter
            width: 310; height: 120
            color: "#0277bd"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 48; font.bold: true
            fontSizeMode: Text.Fit; minimumPixelSize: 12
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            style: Text.Outline; styleColor: "white"
        }
    }

    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 300
        columns: 2
        spacing: 26
        Repeater {
            id: cards
            model: [ { n: 1, colour: "#66bb6a" }, { n: 2, colour: "#ffa726" },
                     { n: 3, colour: "#ab47bc" }, { n: 4, colour: "#ec407a" } ]
            delegate: MovieCard {
                id: card
                required property var modelData
                objectName: "txt" + modelData.n
                width: 300; height: 96
                fontSize: 40
                colour: modelData.colour
                text: root["txt" + modelData.n]
                active: !root.answered
                onClicked: root.choose(card)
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
