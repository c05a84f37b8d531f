import QtQuick

// An answer card. It pops when right and shakes when wrong; an empty text
// hides it (a unit with too few different words offers fewer choices).
Item {
    id: card
    width: 180
    height: 120

    property string text: ""
    property color colour: "#42a5f5"
    property int fontSize: 44
    property string mark: ""  // "", "right" or "wrong"
    property bool active: true
    signal clicked()

    visible: text !== ""

    function pop() { popAnimation.restart() }
    function shake() { shakeAnimation.restart() }

    Item {
        id: body
        width: card.width; height: card.height
        Rectangle {
            x: 0; y: 7; width: parent.width; height: parent.height
            radius: 28
            color: Qt.darker(face.color, 1.35)
        }
        Rectangle {
            id: face
            width: parent.width; height: parent.height
            radius: 28
            color: card.mark === "right" ? "#43a047" : card.mark === "wrong" ? "#e53935" : card.colour
            border.color: "white"; border.width: 5
            Behavior on color { ColorAnimation { duration: 150 } }
            Text {
                anchors.fill: parent
                anchors.margins: 12
                text: card.text
                color: "white"
                font.family: "Noto Sans CJK SC"
                font.pixelSize: card.fontSize; font.bold: true
                fontSizeMode: Text.Fit; minimumPixelSize: 14
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                style: Text.Outline; styleColor: Qt.darker(face.color, 1.4)
            }
        }
    }

    SequentialAnimation {
        id: popAnimation
        NumberAnimation { target: card; property: "scale"; to: 1.18; duration: 160; easing.type: Easing.OutBack }
        NumberAnimation { target: card; property: "scale"; to: 1.0; duration: 220; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation {
        id: shakeAnimation
        NumberAnimation { target: body; property: "x"; to: -14; duration: 50 }
        NumberAnimation { target: body; property: "x"; to: 14; duration: 80 }
        NumberAnimation { target: body; property: "x"; to: -9; duration: 70 }
        NumberAnimation { target: body; property: "x"; to: 0; duration: 60 }
    }

    MouseArea {
        anchors.fill: parent
        enabled: card.active
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
