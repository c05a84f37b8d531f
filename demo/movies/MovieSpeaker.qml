import QtQuick

// A round button that plays one recording again (its url), or asks the
// movie to (clicked).
Item {
    id: speaker
    width: 84
    height: 84

    property string url: ""
    property string caption: ""
    property color colour: "#26c6da"
    signal clicked()

    scale: mouse.pressed ? 0.9 : 1.0
    Behavior on scale { NumberAnimation { duration: 100 } }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: speaker.colour
        border.color: "white"; border.width: 5
        Text {
            anchors.centerIn: parent
            text: "🔊"
            font.family: "Noto Color Emoji"
            font.pixelSize: Math.round(speaker.height * 0.45)
        }
    }
    Text {
        anchors.top: parent.bottom; anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        text: speaker.caption
        color: "#37474f"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 18; font.bold: true
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (speaker.url !== "")
                player.playSound(speaker.url)
            speaker.clicked()
        }
    }
}
