import QtQuick

// Letters A to Z, each with its capital and small form. A touch says the
// letter's name and then a word that starts with it, with its picture.
// "找一找" is a small game: hear a letter, find it among four, earn stars.
MovieScene {
    id: root
    title: "字母认知"
    subtitle: "A — Z"
    banner: "#66bb6a"

    readonly property var letters: [
        { letter: "A", word: "apple", picture: "🍎" },
        { letter: "B", word: "banana", picture: "🍌" },
        { letter: "C", word: "cat", picture: "🐱" },
        { letter: "D", word: "dog", picture: "🐶" },
        { letter: "E", word: "egg", picture: "🥚" },
        { letter: "F", word: "fish", picture: "🐟" },
        { letter: "G", word: "grapes", picture: "🍇" },
        { letter: "H", word: "hat", picture: "🎩" },
        { letter: "I", word: "ice cream", picture: "🍦" },
        { letter: "J", word: "juice", picture: "🧃" },
        { letter: "K", word: "kite", picture: "🪁" },
        { letter: "L", word: "lion", picture: "🦁" },
        { letter: "M", word: "monkey", picture: "🐒" },
        { letter: "N", word: "nose", picture: "👃" },
        { letter: "O", word: "orange", picture: "🍊" },
        { letter: "P", word: "pig", picture: "🐷" },
        { letter: "Q", word: "queen", picture: "👸" },
        { letter: "R", word: "rabbit", picture: "🐰" },
        { letter: "S", word: "sun", picture: "🌞" },
        { letter: "T", word: "tiger", picture: "🐯" },
        { letter: "U", word: "umbrella", picture: "🌂" },
        { letter: "V", word: "van", picture: "🚐" },
        { letter: "W", word: "water", picture: "💧" },
        { letter: "X", word: "X-ray", picture: "🩻" },
        { letter: "Y", word: "yo-yo", picture: "🪀" },
        { letter: "Z", word: "zebra", picture: "🦓" }
    ]
    readonly property var tileColours: [ "#ef5350", "#ffa726", "#ffca28", "#66bb6a", "#26c6da", "#42a5f5", "#ab47bc" ]

    // The recordings the content build speaks for this movie, beside it:
    // each letter's name, and the name followed by the letter's word.
    readonly property string speechVoice: "en-gb"
    readonly property var recordings: {
        const list = []
        for (let i = 0; i < letters.length; ++i) {
            list.push({ file: nameFile(i), say: [ letters[i].letter ] })
            list.push({ file: wordFile(i), say: [ letters[i].letter, letters[i].word ] })
        }
        return list
    }

    property string page: "board"
    property int chosen: 0

    function callFrame(n) {}
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    function nameFile(i) { return "letters/" + letters[i].letter.toLowerCase() + ".mp3" }
    function wordFile(i) {
        return "letters/" + letters[i].letter.toLowerCase() + "-"
            + letters[i].word.toLowerCase().replace(/ /g, "-") + ".mp3"
    }
    function say(file) { player.playSound(file) }

    function touch(i) {
        chosen = i
        say(wordFile(i))
    }

    // The word with its first letter marked.
    function markedWord(i) {
        const w = letters[i].word
        return "<font color=\"#e53935\">" + w.charAt(0) + "</font>" + w.substring(1)
    }

    Row {
        x: 740 - width; y: 39
        spacing: 12
        MovieTab {
            objectName: "tab_board"
            text: "字母表"
            colour: "#66bb6a"
            current: root.page === "board"
            onClicked: root.page = "board"
        }
        MovieTab {
            objectName: "tab_game"
            text: "找一找"
            colour: "#ffa726"
            current: root.page === "game"
            onClicked: game.start()
        }
    }

    // The board: every letter, and the chosen one large with its word.
    Item {
        id: board
        anchors.fill: parent
        visible: root.page === "board"

        Grid {
            x: 24; y: 122
            columns: 7
            spacing: 9
            Repeater {
                model: root.letters.length
                delegate: Item {
                    id: tile
                    required property int index
                    readonly property bool current: root.chosen === index
                    objectName: "letter_" + root.letters[index].letter
                    width: 75; height: 75
                    scale: tileMouse.pressed ? 0.9 : (current ? 1.08 : 1.0)
                    Behavior on scale { NumberAnimation { duration: 110 } }

                    Rectangle {
                        y: 5; width: parent.width; height: parent.height; radius: 18
                        color: Qt.darker(face.color, 1.35)
                    }
                    Rectangle {
                        id: face
                        width: parent.width; height: parent.height; radius: 18
                        color: root.tileColours[tile.index % root.tileColours.length]
                        border.color: tile.current ? "#fff59d" : "white"
                        border.width: tile.current ? 6 : 4
                        Row {
                            anchors.centerIn: parent
                            spacing: 4
                            Text {
                                id: capital
                                text: root.letters[tile.index].letter
                                color: "white"
                                font.family: "Noto Sans CJK SC"
                                font.pixelSize: 36; font.bold: true
                                style: Text.Outline; styleColor: Qt.darker(face.color, 1.5)
                            }
                            Text {
                                anchors.baseline: capital.baseline
                                text: root.letters[tile.index].letter.toLowerCase()
                                color: "white"
                                font.family: "Noto Sans CJK SC"
                                font.pixelSize: 28; font.bold: true
                                style: Text.Outline; styleColor: Qt.darker(face.color, 1.5)
                            }
                        }
                    }
                    MouseArea {
                        id: tileMouse
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.touch(tile.index)
                    }
                }
            }
        }

        Item {
            id: detail
            objectName: "detail"
            x: 616; y: 118
            width: 220; height: 392
            Rectangle {
                x: 0; y: 7; width: parent.width; height: parent.height; radius: 32
                color: "#f9a825"
            }
            Rectangle {
                width: parent.width; height: parent.height; radius: 32
                color: "#fffde7"
                border.color: "#ffca28"; border.width: 5
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 22
                spacing: 4
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    Text {
                        id: bigCapital
                        text: root.letters[root.chosen].letter
                        color: "#e53935"
                        font.family: "Noto Sans CJK SC"
                        font.pixelSize: 92; font.bold: true
                    }
                    Text {
                        anchors.baseline: bigCapital.baseline
                        text: root.letters[root.chosen].letter.toLowerCase()
                        color: "#1e88e5"
                        font.family: "Noto Sans CJK SC"
                        font.pixelSize: 74; font.bold: true
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.letters[root.chosen].picture
                    font.family: "Noto Color Emoji"
                    font.pixelSize: 92
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.StyledText
                    text: root.markedWord(root.chosen)
                    color: "#37474f"
                    font.family: "Noto Sans CJK SC"
                    font.pixelSize: 38; font.bold: true
                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 20
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.touch(root.chosen)
            }
        }
    }

    // The game: a letter is said; the child finds it among four cards.
    Item {
        id: game
        anchors.fill: parent
        visible: root.page === "game"

        property int target: 0
        property var choices: [ 0, 1, 2, 3 ]
        property bool answered: false
        property int stars: 0
        property int cheers: 0
        property int misses: 0

        function start() {
            root.page = "game"
            newQuestion()
        }

        function pick() { return Math.floor(Math.random() * root.letters.length) }

        function newQuestion() {
            let t = pick()
            while (t === target)
                t = pick()
            const picks = [ t ]
            while (picks.length < 4) {
                const c = pick()
                if (picks.indexOf(c) < 0)
                    picks.push(c)
            }
            for (let i = picks.length - 1; i > 0; --i) {
                const j = Math.floor(Math.random() * (i + 1))
                const swap = picks[i]
                picks[i] = picks[j]
                picks[j] = swap
            }
            target = t
            choices = picks
            answered = false
            for (let k = 0; k < cards.count; ++k)
                cards.itemAt(k).mark = ""
            root.say(root.nameFile(t))
        }

        function choose(card, letter) {
            if (answered || card.mark === "wrong")
                return
            if (letter === target) {
                answered = true
                card.mark = "right"
                card.pop()
                burst.burst()
                ++stars
                root.say("../sndsoft/right_" + (cheers++ % 6) + ".mp3")
                next.restart()
            } else {
                card.mark = "wrong"
                card.shake()
                root.say("../sndsoft/wrong_" + (misses++ % 8) + ".mp3")
            }
        }

        Timer {
            id: next
            interval: 1800
            onTriggered: game.newQuestion()
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 116
            text: "听一听，是哪个字母？点一点！"
            color: "#01579b"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 28; font.bold: true
        }

        Rectangle {
            anchors.right: parent.right; anchors.rightMargin: 24
            y: 176
            width: starText.implicitWidth + 40; height: 50; radius: 25
            color: "#fffde7"; border.color: "#ffca28"; border.width: 3
            Text {
                id: starText
                objectName: "stars"
                anchors.centerIn: parent
                text: "⭐ × " + game.stars
                color: "#5d4037"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: 24; font.bold: true
            }
        }

        MovieSpeaker {
            id: replay
            objectName: "replay"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 170
            width: 112; height: 112
            url: root.nameFile(game.target)
            caption: "再听一遍"
            colour: "#ffa726"
        }
        MovieStars { id: burst; anchors.centerIn: replay }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 350
            spacing: 24
            Repeater {
                id: cards
                model: 4
                delegate: MovieCard {
                    id: card
                    required property int index
                    readonly property int letter: game.choices[index]
                    objectName: "choice" + (index + 1)
                    width: 170; height: 130
                    fontSize: 64
                    colour: root.tileColours[(index * 2 + 1) % root.tileColours.length]
                    text: root.letters[letter].letter + " " + root.letters[letter].letter.toLowerCase()
                    active: !game.answered
                    onClicked: game.choose(card, card.letter)
                }
            }
        }
    }
}
