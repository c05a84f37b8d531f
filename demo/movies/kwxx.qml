import QtQuick

// Lesson menu: point-reading of the textbook or the lesson text.
MovieScene {
    id: root
    title: "课文学习"
    subtitle: str_choicebook
    banner: "#ff7043"

    property string str_choicebook: ""

    function callFrame(n) {}
    function gotoFrame(n) {}
    function play() {}
    function stop() {}

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 130
        text: "小朋友，今天想怎样学课文呢？"
        color: "#01579b"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 30; font.bold: true
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 210
        spacing: 70
        MovieButton {
            objectName: "btntwdd"
            width: 260; height: 250
            icon: "📖"; text: "课本点读"
            colour: "#42a5f5"
            onClicked: player.fscommand("btntwdd", "")
        }
        MovieButton {
            objectName: "btnwbdd"
            width: 260; height: 250
            icon: "📝"; text: "课文朗读"
            colour: "#ab47bc"
            onClicked: player.fscommand("btnwbdd", "")
        }
    }
}
