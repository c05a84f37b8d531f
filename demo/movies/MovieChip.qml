import QtQuick

// An option the child can tick, with a big box and a caption.
Item {
    id: chip
    width: row.implicitWidth + 34
    height: 52

    property string text: ""
    property bool checked: false
    signal toggled(bool checked)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.checked ? "#fff59d" : "#ffffff"
        border.color: chip.checked ? "#fbc02d" : "#90a4ae"; border.width: 3
        Behavior on color { ColorAnimation { duration: 120 } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 30; height: 30; radius: 8
            color: chip.checked ? "#66bb6a" : "white"
            border.color: chip.checked ? "#388e3c" : "#90a4ae"; border.width: 3
            Text {
                anchors.centerIn: parent
                visible: chip.checked
                text: "✓"
                color: "white"
                font.pixelSize: 24; font.bold: true
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: "#37474f"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 22; font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            chip.checked = !chip.checked
            chip.toggled(chip.checked)
        }
    }
}
