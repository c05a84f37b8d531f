import QtQuick

// Word study menu: browse, memorise, or study each word in detail.
MovieScene {
    id: root
    title: "单词学习"
    subtitle: str_choicebook
    banner: "#26a69a"

    property string str_choicebook: ""

    function callFrame(n) {}
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 130
        text: "选一种方法，开始学单词吧！"
        color: "#01579b"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 30; font.bold: true
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 210
        spacing: 40
        MovieButton {
            objectName: "study_liulan"
            width: 230; height: 240
            icon: "👀"; text: "单词浏览"
            colour: "#ffa726"
            onClicked: player.fscommand("study_liulan", "")
        }
        MovieButton {
            objectName: "study_jiyi"
            width: 230; height: 240
            icon: "🧠"; text: "单词记忆"
            colour: "#ec407a"
            onClicked: player.fscommand("study_jiyi", "")
        }
        MovieButton {
            objectName: "study_xiangjie"
            width: 230; height: 240
            icon: "🔍"; text: "单词详解"
            colour: "#5c6bc0"
            onClicked: player.fscommand("study_xiangjie", "")
        }
    }
}
