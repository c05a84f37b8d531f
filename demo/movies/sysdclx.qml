import QtQuick

// Word practice menu: letter filling, listen and choose, spelling.
MovieScene {
    id: root
    title: "单词练习"
    subtitle: str_choicebook
    banner: "#7e57c2"

    property string str_choicebook: ""

    function callFrame(n) {}
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 130
        text: "练一练，看看你记住了多少单词！"
        color: "#01579b"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 30; font.bold: true
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 210
        spacing: 40
        MovieButton {
            objectName: "study_buquanword"
            width: 230; height: 240
            icon: "🧩"; text: "补全单词"
            colour: "#66bb6a"
            onClicked: player.fscommand("study_buquanword", "")
        }
        MovieButton {
            objectName: "study_tingyin"
            width: 230; height: 240
            icon: "👂"; text: "听音选词"
            colour: "#29b6f6"
            onClicked: player.fscommand("study_tingyin", "")
        }
        MovieButton {
            objectName: "study_pinxie"
            width: 230; height: 240
            icon: "✏️"; text: "拼写单词"
            colour: "#ef5350"
            onClicked: player.fscommand("study_pinxie", "")
        }
    }
}
