/*
 * Checks that qb::routeAudioLibraryErrors keeps the ALSA library's error lines off standard error.
 * Opening a nonexistent device through a dynamically loaded snd_pcm_open prints them before
 * routing and nothing after. stderrOf captures a probe's output by pointing descriptor 2 at a
 * temporary file, then restoring it.
 */
#include "sound/audiolibrarylog.h"

#include <QTemporaryFile>
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{

using PcmOpen = int (*)(void **pcm, const char *name, int stream, int mode);

/// What `probe` writes to the process's standard error.
template<typename Probe>
std::string stderrOf(Probe probe)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    // The flushes on both sides of the probe keep earlier buffered output out of the capture and
    // push the probe's own lines into it before descriptor 2 is restored.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    probe();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll().toStdString();
}

} // namespace

TEST(AudioLibraryLog, KeepsTheAlsaLibrarysErrorLinesOffTheTerminal)
{
    void *alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa)
        GTEST_SKIP() << "no ALSA library here";
    const auto pcmOpen = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(pcmOpen, nullptr);
    const auto openMissingDevice = [&] {
        void *pcm = nullptr;
        EXPECT_LT(pcmOpen(&pcm, "quillbrook_no_such_device", 0, 0), 0);
    };

    // The probe does make the library complain...
    EXPECT_NE(stderrOf(openMissingDevice).find("ALSA lib"), std::string::npos);
    // ...and after routing, it no longer reaches the terminal.
    qb::routeAudioLibraryErrors();
    EXPECT_EQ(stderrOf(openMissingDevice), "");
    dlclose(alsa);
}
