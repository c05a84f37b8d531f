import QtQuick

// A burst of stars, the small reward for a right answer.
Item {
    id: stars
    width: 0
    height: 0

    function burst() {
        for (let i = 0; i < repeater.count; ++i)
            repeater.itemAt(i).fly()
    }

    Repeater {
        id: repeater
        model: 10
        delegate: Text {
            id: star
            required property int index
            readonly property real angle: index * Math.PI * 2 / 10
            text: "★"
            color: ["#ffeb3b", "#ff7043", "#ec407a", "#ab47bc", "#29b6f6"][index % 5]
            font.pixelSize: 44
            x: -width / 2; y: -height / 2
            opacity: 0
            function fly() { flight.restart() }
            ParallelAnimation {
                id: flight
                NumberAnimation { target: star; property: "x"; from: -star.width / 2; to: Math.cos(star.angle) * 170 - star.width / 2; duration: 700; easing.type: Easing.OutQuad }
                NumberAnimation { target: star; property: "y"; from: -star.height / 2; to: Math.sin(star.angle) * 130 - star.height / 2; duration: 700; easing.type: Easing.OutQuad }
                NumberAnimation { target: star; property: "rotation"; from: 0; to: 180; duration: 700 }
                SequentialAnimation {
                    NumberAnimation { target: star; property: "opacity"; from: 0; to: 1; duration: 100 }
                    PauseAnimation { duration: 350 }
                    NumberAnimation { target: star; property: "opacity"; to: 0; duration: 250 }
                }
            }
        }
    }
}
