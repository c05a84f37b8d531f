import QtQuick

// The 48 phonetic symbols of the primary-school syllabus: vowels (long,
// short, diphthongs) and consonants. A touch plays the sound and then two
// words that have it; in the words the letters that make the sound are marked.
MovieScene {
    id: root
    title: "音标学习"
    subtitle: "点击发音"
    banner: "#5c6bc0"

    // A symbol: id (its recording's name), the symbol, what the content
    // build says for it (espeak-ng phonemes between [[ ]]) and two example
    // words with the letters of the sound in brackets. Voiced stops cannot
    // sound alone, so they are said with a light vowel after them.
    readonly property var pages: [
        { name: "元音", colour: "#ef5350", rows: [
            [ { label: "长元音", symbols: [
                { id: "i_long", ipa: "iː", say: "[[i:]]", words: [ "s(ee)", "t(ea)" ] },
                { id: "er_long", ipa: "ɜː", say: "[[3:]]", words: [ "b(ir)d", "n(ur)se" ] },
                { id: "a_long", ipa: "ɑː", say: "[[A:]]", words: [ "c(ar)", "f(a)ther" ] },
                { id: "o_long", ipa: "ɔː", say: "[[O:]]", words: [ "b(a)ll", "h(or)se" ] },
                { id: "u_long", ipa: "uː", say: "[[u:]]", words: [ "f(oo)d", "bl(ue)" ] } ] } ],
            [ { label: "短元音", symbols: [
                { id: "i_short", ipa: "ɪ", say: "[[I]]", words: [ "s(i)t", "b(i)g" ] },
                { id: "schwa", ipa: "ə", say: "[[@]]", words: [ "sist(er)", "teach(er)" ] },
                { id: "uh", ipa: "ʌ", say: "[[V]]", words: [ "c(u)p", "s(u)n" ] },
                { id: "o_short", ipa: "ɒ", say: "[[0]]", words: [ "h(o)t", "d(o)g" ] },
                { id: "u_short", ipa: "ʊ", say: "[[U]]", words: [ "b(oo)k", "p(u)t" ] },
                { id: "ae", ipa: "æ", say: "[[a]]", words: [ "c(a)t", "b(a)g" ] },
                { id: "e", ipa: "e", say: "[[E]]", words: [ "b(e)d", "r(e)d" ] } ] } ],
            [ { label: "双元音", symbols: [
                { id: "ei", ipa: "eɪ", say: "[[eI]]", words: [ "c(a)ke", "d(ay)" ] },
                { id: "ai", ipa: "aɪ", say: "[[aI]]", words: [ "b(i)ke", "m(y)" ] },
                { id: "oi", ipa: "ɔɪ", say: "[[OI]]", words: [ "b(oy)", "t(oy)" ] },
                { id: "au", ipa: "aʊ", say: "[[aU]]", words: [ "n(ow)", "c(ow)" ] },
                { id: "ou", ipa: "əʊ", say: "[[oU]]", words: [ "g(o)", "n(o)se" ] },
                { id: "ie", ipa: "ɪə", say: "[[i@]]", words: [ "(ear)", "d(eer)" ] },
                { id: "ea", ipa: "eə", say: "[[e@]]", words: [ "ch(air)", "b(ear)" ] },
                { id: "ue", ipa: "ʊə", say: "[[U@]]", words: [ "t(our)", "s(ure)" ] } ] } ]
        ] },
        { name: "辅音", colour: "#26a69a", rows: [
            [ { label: "爆破音", symbols: [
                { id: "p", ipa: "p", say: "[[p]]", words: [ "(p)en", "(p)ig" ] },
                { id: "b", ipa: "b", say: "[[b@]]", words: [ "(b)ag", "(b)ook" ] },
                { id: "t", ipa: "t", say: "[[t]]", words: [ "(t)en", "ca(t)" ] },
                { id: "d", ipa: "d", say: "[[d@]]", words: [ "(d)og", "re(d)" ] },
                { id: "k", ipa: "k", say: "[[k]]", words: [ "(c)at", "(k)ite" ] },
                { id: "g", ipa: "ɡ", say: "[[g@]]", words: [ "(g)o", "bi(g)" ] } ] } ],
            [ { label: "摩擦音", symbols: [
                { id: "f", ipa: "f", say: "[[f]]", words: [ "(f)ish", "(f)ive" ] },
                { id: "v", ipa: "v", say: "[[v]]", words: [ "(v)an", "fi(v)e" ] },
                { id: "s", ipa: "s", say: "[[s]]", words: [ "(s)un", "(s)ix" ] },
                { id: "z", ipa: "z", say: "[[z]]", words: [ "(z)oo", "no(s)e" ] },
                { id: "th", ipa: "θ", say: "[[T]]", words: [ "(th)ree", "(th)in" ] },
                { id: "dh", ipa: "ð", say: "[[D]]", words: [ "(th)is", "mo(th)er" ] },
                { id: "sh", ipa: "ʃ", say: "[[S]]", words: [ "(sh)e", "fi(sh)" ] },
                { id: "zh", ipa: "ʒ", say: "[[Z]]", words: [ "televi(s)ion", "u(s)ually" ] },
                { id: "h", ipa: "h", say: "[[h]]", words: [ "(h)at", "(h)and" ] },
                { id: "r", ipa: "r", say: "[[r]]", words: [ "(r)ed", "(r)abbit" ] } ] } ],
            [ { label: "破擦音", symbols: [
                { id: "ch", ipa: "tʃ", say: "[[tS]]", words: [ "(ch)ick", "lun(ch)" ] },
                { id: "dge", ipa: "dʒ", say: "[[dZ@]]", words: [ "(j)am", "(j)uice" ] },
                { id: "tr", ipa: "tr", say: "[[tr]]", words: [ "(tr)ee", "(tr)ain" ] },
                { id: "dr", ipa: "dr", say: "[[dr]]", words: [ "(dr)ess", "(dr)aw" ] },
                { id: "ts", ipa: "ts", say: "[[ts]]", words: [ "ca(ts)", "boo(ts)" ] },
                { id: "dz", ipa: "dz", say: "[[dz]]", words: [ "be(ds)", "bir(ds)" ] } ] } ],
            [ { label: "鼻音", symbols: [
                { id: "m", ipa: "m", say: "[[m]]", words: [ "(m)an", "(m)ilk" ] },
                { id: "n", ipa: "n", say: "[[n]]", words: [ "(n)ose", "(n)ine" ] },
                { id: "ng", ipa: "ŋ", say: "[[N]]", words: [ "si(ng)", "ki(ng)" ] } ] },
              { label: "舌侧音", symbols: [
                { id: "l", ipa: "l", say: "[[l]]", words: [ "(l)eg", "(l)ook" ] } ] },
              { label: "半元音", symbols: [
                { id: "w", ipa: "w", say: "[[w]]", words: [ "(w)e", "(w)ater" ] },
                { id: "j", ipa: "j", say: "[[j]]", words: [ "(y)es", "(y)ellow" ] } ] } ]
        ] }
    ]

    // Every symbol, in the order of the pages.
    readonly property var symbols: {
        const list = []
        for (const p of pages)
            for (const row of p.rows)
                for (const group of row)
                    for (const s of group.symbols)
                        list.push(s)
        return list
    }

    // The recordings the content build speaks for this movie, beside it:
    // each symbol's sound followed by its two words, and each word alone.
    readonly property string speechVoice: "en-gb"
    readonly property var recordings: {
        const list = []
        const words = {}
        for (const s of symbols) {
            list.push({ file: soundFile(s), say: [ s.say, plainWord(s.words[0]), plainWord(s.words[1]) ] })
            for (const w of s.words) {
                const plain = plainWord(w)
                if (!words[plain]) {
                    words[plain] = true
                    list.push({ file: wordFile(plain), say: [ plain ] })
                }
            }
        }
        return list
    }

    property int page: 0
    property var chosen: symbols[0]

    function callFrame(n) {}
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    function plainWord(w) { return w.replace(/[()]/g, "") }
    function markedWord(w) {
        return w.replace("(", "<font color=\"#e53935\"><u>").replace(")", "</u></font>")
    }
    function soundFile(s) { return "phonetics/" + s.id + ".mp3" }
    function wordFile(word) { return "phonetics/words/" + word + ".mp3" }
    function say(file) { player.playSound(file) }

    function touch(s) {
        chosen = s
        say(soundFile(s))
    }

    Row {
        x: 740 - width; y: 39
        spacing: 12
        Repeater {
            model: root.pages.length
            delegate: MovieTab {
                required property int index
                objectName: "tab_" + index
                text: root.pages[index].name
                colour: root.pages[index].colour
                current: root.page === index
                onClicked: root.page = index
            }
        }
    }

    // The symbols of the page, a row for each group.
    Column {
        x: 24; y: 116
        spacing: 10
        Repeater {
            model: root.pages[root.page].rows
            delegate: Row {
                required property var modelData
                spacing: 14
                Repeater {
                    model: modelData
                    delegate: Row {
                        id: group
                        required property var modelData
                        spacing: 6
                        Rectangle {
                            width: groupLabel.implicitWidth + 22; height: 54; radius: 14
                            color: "#fffde7"; border.color: "#ffca28"; border.width: 3
                            Text {
                                id: groupLabel
                                anchors.centerIn: parent
                                text: group.modelData.label
                                color: "#5d4037"
                                font.family: "Noto Sans CJK SC"
                                font.pixelSize: 20; font.bold: true
                            }
                        }
                        Repeater {
                            model: group.modelData.symbols
                            delegate: Item {
                                id: tile
                                required property var modelData
                                readonly property bool current: root.chosen.id === modelData.id
                                objectName: "symbol_" + modelData.id
                                width: 58; height: 54
                                scale: tileMouse.pressed ? 0.9 : (current ? 1.1 : 1.0)
                                Behavior on scale { NumberAnimation { duration: 110 } }
                                Rectangle {
                                    y: 4; width: parent.width; height: parent.height; radius: 14
                                    color: Qt.darker(face.color, 1.35)
                                }
                                Rectangle {
                                    id: face
                                    width: parent.width; height: parent.height; radius: 14
                                    color: tile.current ? "#ffca28" : root.pages[root.page].colour
                                    border.color: "white"; border.width: 3
                                    Text {
                                        anchors.centerIn: parent
                                        text: tile.modelData.ipa
                                        color: "white"
                                        // Not bold: the length mark keeps its two clear triangles.
                                        font.family: "DejaVu Sans"
                                        font.pixelSize: 28
                                    }
                                }
                                MouseArea {
                                    id: tileMouse
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.touch(tile.modelData)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The chosen symbol large, with its two words.
    Item {
        id: detail
        x: 24; y: 398
        width: 812; height: 196
        Rectangle {
            x: 0; y: 7; width: parent.width; height: parent.height; radius: 34
            color: "#3949ab"
        }
        Rectangle {
            width: parent.width; height: parent.height; radius: 34
            color: "#e8eaf6"
            border.color: "white"; border.width: 5
        }
        Item {
            objectName: "bigSymbol"
            x: 26; y: 20
            width: 156; height: 156
            scale: bigMouse.pressed ? 0.92 : 1.0
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "#5c6bc0"
                border.color: "white"; border.width: 6
            }
            Text {
                anchors.centerIn: parent
                width: 136
                horizontalAlignment: Text.AlignHCenter
                text: "/" + root.chosen.ipa + "/"
                color: "white"
                font.family: "DejaVu Sans"
                font.pixelSize: 54
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 24
            }
            MouseArea {
                id: bigMouse
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.touch(root.chosen)
            }
        }
        Row {
            x: 214
            anchors.verticalCenter: parent.verticalCenter
            spacing: 26
            Repeater {
                model: root.chosen.words
                delegate: Item {
                    id: wordCard
                    required property int index
                    required property string modelData
                    objectName: "word" + (index + 1)
                    width: 270; height: 128
                    scale: wordMouse.pressed ? 0.93 : 1.0
                    Rectangle {
                        y: 6; width: parent.width; height: parent.height; radius: 26
                        color: "#c5cae9"
                    }
                    Rectangle {
                        width: parent.width; height: parent.height; radius: 26
                        color: "white"
                        border.color: "#7986cb"; border.width: 4
                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 30
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.StyledText
                            text: root.markedWord(wordCard.modelData)
                            color: "#283593"
                            font.family: "Noto Sans CJK SC"
                            font.pixelSize: 50; font.bold: true
                            fontSizeMode: Text.HorizontalFit; minimumPixelSize: 22
                        }
                    }
                    MouseArea {
                        id: wordMouse
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.say(root.wordFile(root.plainWord(wordCard.modelData)))
                    }
                }
            }
        }
    }
}
