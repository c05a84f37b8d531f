import QtQuick

// The bright backdrop every movie stands on: sky, sun, drifting clouds,
// hills, and a banner with the movie's title. The top 21 rows lie under
// the window's edge, so nothing important is drawn there.
Item {
    id: scene
    width: 860
    height: 620
    clip: true

    property string title: ""
    property string subtitle: ""
    property color banner: "#ff7043"
    default property alias content: stage.data

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#4fc3f7" }
            GradientStop { position: 0.75; color: "#e1f5fe" }
        }
    }

    Rectangle {
        id: sun
        x: 752; y: 38; width: 78; height: 78; radius: 39
        color: "#ffeb3b"
        border.color: "#ffc107"; border.width: 8
        SequentialAnimation on scale {
            loops: Animation.Infinite
            // Left alone, the program stops drawing: the host says when.
            paused: player.idle && running
            NumberAnimation { to: 1.08; duration: 1400; easing.type: Easing.InOutSine }
            NumberAnimation { to: 1.0; duration: 1400; easing.type: Easing.InOutSine }
        }
    }

    Repeater {
        model: [ { y: 70, size: 1.0, speed: 60000, start: 120 }, { y: 150, size: 0.7, speed: 80000, start: 520 } ]
        delegate: Item {
            id: cloud
            required property var modelData
            y: modelData.y
            width: 150 * modelData.size; height: 56 * modelData.size
            Rectangle { x: 0; y: parent.height * 0.35; width: parent.width; height: parent.height * 0.65; radius: height / 2; color: "white"; opacity: 0.9 }
            Rectangle { x: parent.width * 0.2; y: 0; width: parent.height; height: parent.height; radius: height / 2; color: "white"; opacity: 0.9 }
            Rectangle { x: parent.width * 0.48; y: parent.height * 0.12; width: parent.height * 0.85; height: parent.height * 0.85; radius: height / 2; color: "white"; opacity: 0.9 }
            NumberAnimation on x {
                from: cloud.modelData.start; to: 880
                duration: cloud.modelData.speed * (880 - cloud.modelData.start) / 1040
                paused: player.idle && running
                onFinished: { cloud.x = -160; drift.start() }
            }
            NumberAnimation {
                id: drift
                target: cloud; property: "x"; from: -160; to: 880
                duration: cloud.modelData.speed; loops: Animation.Infinite
                paused: player.idle && running
            }
        }
    }

    Rectangle { x: -160; y: 470; width: 640; height: 360; radius: 180; color: "#9ccc65" }
    Rectangle { x: 360; y: 500; width: 720; height: 360; radius: 180; color: "#7cb342" }
    Rectangle { x: 0; y: 580; width: 860; height: 40; color: "#689f38" }

    Rectangle {
        id: titleBanner
        visible: scene.title !== ""
        x: 24; y: 33
        width: titleText.implicitWidth + 56; height: 62; radius: 31
        color: scene.banner
        border.color: "white"; border.width: 4
        Text {
            id: titleText
            anchors.centerIn: parent
            text: scene.title
            color: "white"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 34; font.bold: true
            style: Text.Raised; styleColor: Qt.darker(scene.banner, 1.4)
        }
    }

    Rectangle {
        visible: scene.subtitle !== ""
        anchors.left: titleBanner.right; anchors.leftMargin: 14
        anchors.verticalCenter: titleBanner.verticalCenter
        width: subtitleText.implicitWidth + 36; height: 44; radius: 22
        color: "#fffde7"
        border.color: "#ffca28"; border.width: 3
        Text {
            id: subtitleText
            anchors.centerIn: parent
            text: scene.subtitle
            color: "#5d4037"
            font.family: "Noto Sans CJK SC"
            font.pixelSize: 22; font.bold: true
        }
    }

    Item { id: stage; anchors.fill: parent }
}
