import QtQuick

// A big, round, friendly button: a picture above a short caption.
Item {
    id: button
    width: 220
    height: 210

    property string icon: ""
    property string text: ""
    property color colour: "#ff7043"
    property int fontSize: 32
    signal clicked()

    scale: mouse.pressed ? 0.92 : (mouse.containsMouse ? 1.06 : 1.0)
    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

    Rectangle {
        x: 0; y: 8; width: parent.width; height: parent.height
        radius: 40
        color: Qt.darker(button.colour, 1.35)
    }
    Rectangle {
        width: parent.width; height: parent.height
        radius: 40
        color: button.colour
        border.color: "white"; border.width: 5
        Column {
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: button.icon !== ""
                text: button.icon
                font.family: "Noto Color Emoji"
                font.pixelSize: Math.round(button.height * 0.36)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.text
                color: "white"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: button.fontSize; font.bold: true
                style: Text.Outline; styleColor: Qt.darker(button.colour, 1.5)
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
