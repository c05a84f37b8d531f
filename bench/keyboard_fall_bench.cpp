// One fall tick of the keyboard game: the fastest speed ticks every 30 ms,
// so a tick must stay far below that (target: under 2 ms).
#include "content/wordbookstore.h"
#include "keyboard/tfrmabckeyboard.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/audioengine.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace
{

struct Game {
    qb::AudioEngine engine { qb::AudioEngine::Backend::Null };
    qb::SharedSound sound { engine };
    qb::WordBookStore books;
    qb::Services services { engine, sound, qb::Dialogs::current(), books, nullptr, nullptr };
    qb::Session session;
    qb::TfrmABCKeyboard window { session, services };

    Game()
    {
        window.show();
        // Driven by hand below.
        window.Timer1.stop();
        window.Timer2.stop();
        window.rb3->click();
        window.Timer1.stop();
        window.Timer2.stop();
    }
};

/// The tick itself: the characters fall, those at the bottom start again,
/// and the labels move.
void FallTick(benchmark::State &state)
{
    Game game;
    for (auto _ : state)
        game.window.Timer1Timer();
}

/// The tick and what the event loop then does with it (the repaint).
void FallTickAndPaint(benchmark::State &state)
{
    Game game;
    for (auto _ : state) {
        game.window.Timer1Timer();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("keyboard fall tick", FallTick)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("keyboard fall tick with repaint", FallTickAndPaint)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
