import QtQuick

// A pill that switches a movie between its pages; the chosen one is lit.
Item {
    id: tab
    width: label.implicitWidth + 44
    height: 50

    property string text: ""
    property bool current: false
    property color colour: "#ff7043"
    signal clicked()

    scale: mouse.pressed ? 0.94 : 1.0
    Behavior on scale { NumberAnimation { duration: 100 } }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: tab.current ? tab.colour : "#ffffff"
        border.color: tab.current ? "white" : tab.colour; border.width: 4
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: tab.text
        color: tab.current ? "white" : Qt.darker(tab.colour, 1.3)
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 24; font.bold: true
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tab.clicked()
    }
}
