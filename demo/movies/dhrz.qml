import QtQuick

// Volume test: up to twenty questions over the words of one volume, of three
// kinds (hear the word and pick it, see the word and pick its meaning, see
// the meaning and pick the word). Every miss is reported to the host, which
// keeps the wrong-word list; the last screen gives the score.
MovieScene {
    id: root
    title: "综合训练"
    subtitle: txtnianji
    banner: "#7e57c2"

    // From the host.
    property string bmyshow: ""
    property string strpath: ""
    property string strxmlpath: ""
    property string strfile: ""
    property string txtnianji: ""
    /// A number makes the draw repeatable; empty draws anew each time.
    property string randomSeed: ""

    readonly property int questionCount: 20
    property var words: []
    property var questions: []
    property int current: -1
    property int score: 0
    property bool answered: false
    property int chosen: -1
    /// "empty", "start", "question" or "end".
    property string screen: "empty"
    property var results: []
    property int rngState: 0
    property int feedbackSound: 0

    readonly property var question: current >= 0 && current < questions.length ? questions[current] : null
    // For whoever drives the movie from outside (tests).
    readonly property string currentWord: question ? question.english : ""
    readonly property string currentAnswer: question ? question.options[question.answer] : ""
    readonly property int currentKind: question ? question.kind : -1
    readonly property int percent: questions.length > 0 ? Math.round(score * 100 / questions.length) : 0
    readonly property int starCount: Math.round(percent / 20)

    function callFrame(n) {
        if (n !== 1)
            return
        seedRandom()
        const text = strxmlpath !== "" && strfile !== "" ? player.readText(strxmlpath + strfile) : ""
        words = parseWords(text)
        questions = []
        current = -1
        screen = words.length >= 2 ? "start" : "empty"
    }
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    // --- the draw -------------------------------------------------------

    function seedRandom() {
        let seed = parseInt(randomSeed, 10)
        if (isNaN(seed))
            seed = Math.floor(Math.random() * 4294967296)
        rngState = seed | 0
    }
    // A small generator of our own, so that a seed gives the same test.
    function random() {
        let t = (rngState + 0x6D2B79F5) | 0
        rngState = t
        t = Math.imul(t ^ (t >>> 15), t | 1)
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296
    }
    function randomInt(n) { return Math.floor(random() * n) }
    function shuffled(list) {
        const out = list.slice()
        for (let i = out.length - 1; i > 0; --i) {
            const j = randomInt(i + 1)
            const t = out[i]; out[i] = out[j]; out[j] = t
        }
        return out
    }

    // --- the volume's words (Wbook<N>.xml) -------------------------------

    function decodeEntities(s) {
        return s.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);/g, function(all, e) {
            if (e[0] === "#")
                return String.fromCodePoint(e[1] === "x" ? parseInt(e.substring(2), 16) : parseInt(e.substring(1), 10))
            return { amp: "&", lt: "<", gt: ">", quot: "\"", apos: "'" }[e]
        })
    }
    function attribute(attributes, name) {
        const m = new RegExp("(?:^|\\s)" + name + "\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')").exec(attributes)
        return m ? decodeEntities(m[1] !== undefined ? m[1] : m[2]).trim() : ""
    }
    // Each English word once, with the meaning it first has.
    function parseWords(text) {
        const list = []
        const seen = new Set()
        const element = /<word\b([^>]*)>/g
        let m
        while ((m = element.exec(text)) !== null) {
            const english = attribute(m[1], "english")
            const chinese = attribute(m[1], "chinese")
            if (english === "" || chinese === "" || seen.has(english))
                continue
            seen.add(english)
            list.push({ english: english, chinese: chinese })
        }
        return list
    }

    // --- the test ------------------------------------------------------

    // kind 0: hear the word, pick it; 1: see the word, pick its meaning;
    // 2: see the meaning, pick the word.
    function makeQuestion(word, kind) {
        const field = kind === 1 ? "chinese" : "english"
        const right = word[field]
        const texts = [right]
        for (const other of shuffled(words)) {
            if (texts.length >= 4)
                break
            // A word of the same meaning would be a second right answer.
            if (other.chinese === word.chinese || texts.indexOf(other[field]) >= 0)
                continue
            texts.push(other[field])
        }
        const options = shuffled(texts)
        return { kind: kind, english: word.english, chinese: word.chinese, options: options,
                 answer: options.indexOf(right) }
    }

    function startTest() {
        player.fscommand("ZeroListCuoCi", "")
        const count = Math.min(questionCount, words.length)
        const chosenWords = shuffled(words).slice(0, count)
        let kinds = []
        while (kinds.length < count)
            kinds = kinds.concat(shuffled([0, 1, 2]))
        const list = []
        for (let i = 0; i < count; ++i)
            list.push(makeQuestion(chosenWords[i], kinds[i]))
        questions = list
        results = []
        score = 0
        current = -1
        screen = "question"
        nextQuestion()
    }

    function nextQuestion() {
        answered = false
        chosen = -1
        if (current + 1 >= questions.length) {
            current = questions.length
            screen = "end"
            if (percent >= 60)
                endStars.burst()
            return
        }
        current = current + 1
        if (question.kind === 0)
            sayWord()
    }

    function sayWord() {
        if (question)
            player.fscommand("readsound", question.english)
    }

    function choose(index) {
        if (answered || !question)
            return
        answered = true
        chosen = index
        const right = index === question.answer
        const r = results.slice()
        r.push(right)
        results = r
        if (right) {
            score = score + 1
            stars.burst()
            player.playSound(Qt.resolvedUrl("../sndsoft/right_" + (feedbackSound++ % 6) + ".mp3"))
        } else {
            player.fscommand("strListCuoCi", question.english)
            player.playSound(Qt.resolvedUrl("../sndsoft/wrong_" + (feedbackSound++ % 8) + ".mp3"))
        }
    }

    // --- progress ------------------------------------------------------

    Rectangle {
        visible: root.screen === "question"
        anchors.right: parent.right; anchors.rightMargin: 126
        y: 40
        width: progressText.implicitWidth + 40; height: 48; radius: 24
        color: "#fffde7"; border.color: "#ffca28"; border.width: 3
        Text {
            id: progressText
            objectName: "progress"
            anchors.centerIn: parent
            text: "第 " + (root.current + 1) + " 题 / 共 " + root.questions.length + " 题"
            color: "#5d4037"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 22; font.bold: true
        }
    }

    Row {
        visible: root.screen === "question"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 586
        spacing: 8
        Repeater {
            model: root.questions.length
            delegate: Rectangle {
                required property int index
                width: 22; height: 22; radius: 11
                color: index < root.results.length ? (root.results[index] ? "#66bb6a" : "#ef5350")
                                                   : index === root.current ? "#ffca28" : "white"
                border.color: "#5d4037"; border.width: index === root.current ? 3 : 1
            }
        }
    }

    // --- a question ----------------------------------------------------

    Item {
        id: questionArea
        visible: root.screen === "question"
        anchors.fill: parent

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 110
            text: root.currentKind === 0 ? "听一听，选出你听到的单词"
                : root.currentKind === 1 ? "这个单词是什么意思？" : "哪个单词是这个意思？"
            color: "#4527a0"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 28; font.bold: true
            style: Text.Outline; styleColor: "white"
        }

        MovieSpeaker {
            id: replay
            objectName: "replay"
            visible: root.currentKind === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: 160
            width: 104; height: 104
            caption: "再听一遍"
            onClicked: root.sayWord()
        }

        Rectangle {
            visible: root.currentKind === 1 || root.currentKind === 2
            anchors.horizontalCenter: parent.horizontalCenter
            y: 158
            width: 520; height: 118; radius: 34
            color: "white"
            border.color: "#b39ddb"; border.width: 6
            Text {
                objectName: "shown"
                anchors.fill: parent
                anchors.margins: 14
                text: root.currentKind === 1 ? root.currentWord : root.question ? root.question.chinese : ""
                color: "#4527a0"
                font.family: root.currentKind === 1 ? "Noto Sans" : "Noto Sans CJK SC"
                font.pixelSize: 64; font.bold: true
                fontSizeMode: Text.Fit; minimumPixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        MovieStars { id: stars; x: 430; y: 216 }

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 292
            columns: 2
            spacing: 18
            Repeater {
                model: [ { n: 1, colour: "#66bb6a" }, { n: 2, colour: "#ffa726" },
                         { n: 3, colour: "#29b6f6" }, { n: 4, colour: "#ec407a" } ]
                delegate: MovieCard {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "option" + modelData.n
                    width: 320; height: 92
                    fontSize: root.currentKind === 1 ? 38 : 44
                    colour: modelData.colour
                    text: root.question && index < root.question.options.length ? root.question.options[index] : ""
                    mark: !root.answered || !root.question ? ""
                        : index === root.question.answer ? "right" : index === root.chosen ? "wrong" : ""
                    active: !root.answered
                    onClicked: {
                        root.choose(index)
                        if (mark === "right") option.pop(); else option.shake()
                    }
                }
            }
        }

        MovieButton {
            objectName: "next"
            visible: root.answered
            x: 700; y: 498
            width: 140; height: 72
            text: root.current + 1 >= root.questions.length ? "看成绩" : "下一题"
            fontSize: 28
            colour: "#7e57c2"
            onClicked: root.nextQuestion()
        }
    }

    // --- start, end and too few words ------------------------------------

    Rectangle {
        visible: root.screen !== "question"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 120
        width: 600; height: root.screen === "empty" ? 200 : 340; radius: 40
        color: "#f0ffffff"
        border.color: "#b39ddb"; border.width: 6

        Column {
            visible: root.screen === "start"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 30
            spacing: 14
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "小朋友，来测一测吧！"
                color: "#4527a0"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: 34; font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "本册有 " + root.words.length + " 个单词，一共 "
                      + Math.min(root.questionCount, root.words.length) + " 道题"
                color: "#5d4037"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: 24
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "🔊 听音选词　📖 看词选义　💡 看义选词"
                color: "#5d4037"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: 22
            }
        }
        MovieButton {
            objectName: "start"
            visible: root.screen === "start"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 190
            width: 240; height: 120
            text: "开始测试"
            colour: "#66bb6a"
            onClicked: root.startTest()
        }

        Text {
            objectName: "empty"
            visible: root.screen === "empty"
            anchors.fill: parent
            anchors.margins: 30
            text: root.words.length === 0 ? "这一册还没有可以测试的单词哦！\n请换一册再来测一测。"
                                          : "这一册只有一个单词，还不能测试哦！\n请换一册再来测一测。"
            color: "#4527a0"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 28; font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Column {
            visible: root.screen === "end"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 22
            spacing: 8
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Repeater {
                    model: 5
                    delegate: Text {
                        required property int index
                        text: "★"
                        color: index < root.starCount ? "#ffc107" : "#cfd8dc"
                        style: Text.Outline; styleColor: index < root.starCount ? "#ff8f00" : "#90a4ae"
                        font.pixelSize: 58
                    }
                }
            }
            Text {
                objectName: "score"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.percent + "%"
                color: "#e65100"
                font.family: "Noto Sans"
                font.pixelSize: 50; font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "答对 " + root.score + " 题，共 " + root.questions.length + " 题。"
                      + (root.percent >= 90 ? "太棒了！" : root.percent >= 60 ? "不错哦，继续加油！" : "多练一练，下次会更好！")
                color: "#5d4037"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: 24; font.bold: true
            }
        }
        MovieStars { id: endStars; x: 300; y: 60 }
        Row {
            visible: root.screen === "end"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 234
            spacing: 40
            MovieButton {
                objectName: "btncuoci"
                width: 210; height: 90
                text: "错词统计"
                fontSize: 30
                colour: "#ef5350"
                onClicked: player.fscommand("btncuoci", "")
            }
            MovieButton {
                objectName: "again"
                width: 210; height: 90
                text: "再测一次"
                fontSize: 30
                colour: "#42a5f5"
                onClicked: root.startTest()
            }
        }
    }
}
