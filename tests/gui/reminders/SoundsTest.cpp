// The three players and the Select Sounds dialog. Sounds go through the
// seams, which record them; one real call shows the asynchronous player
// returns at once.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReminderTestSupport.h"
#include "res/resource.h"
#include "shell/SoundDialog.h"
#include "store/SettingsRecord.h"
#include "tests/gui/harness/Harness.h"
#include "ui/SoundPlayers.h"

using namespace remtest;

namespace {

// Writes the name into the fixed-size sound field through the store's text setter.
void SetSound(int index, const std::string& name)
{
    store::SetSettingsText(store::TheSettings().SoundFiles[index], name.c_str());
}

// Reads back the stored name for a sound index.
std::string Sound(int index) { return store::SoundFile(store::TheSettings(), index); }

TEST(SoundPlayers, EmptyNamesAreSilentButTheReminderBeeps)
{
    // 127 characters, the longest path the dialog test below accepts.
    const std::string long127(127, 'w');
    struct {
        const char* name;
        void (*player)();
        int index;
        std::string file;
        const char* kind;  // nullptr: no call at all
    } cases[] = {
        {"start, empty", PlayStartSound, store::kSoundStart, "", nullptr},
        {"click, empty", PlayClickSound, store::kSoundClick, "", nullptr},
        {"reminder, empty", PlayReminderSound, store::kSoundReminder, "", "Beep"},
        {"start, bare name", PlayStartSound, store::kSoundStart, "Start.wav", "PlayWave"},
        {"reminder, path", PlayReminderSound, store::kSoundReminder, "C:\\Sounds\\Ring Ring.wav", "PlayWave"},
        {"click, 127 characters", PlayClickSound, store::kSoundClick, long127, "PlayWave"},
    };
    // Each case resets the settings and builds its own recorder, so calls holds only this player's
    // work. An empty start or click name makes no call, an empty reminder name makes one Beep, and
    // any other name makes one PlayWave with the name as stored.
    for (const auto& c : cases) {
        ResetSettings();
        SetSound(c.index, c.file);
        gui::ScriptedSeams seams;
        c.player();
        if (!c.kind) {
            EXPECT_TRUE(seams.calls.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(seams.calls.size(), 1u) << c.name;
        EXPECT_EQ(seams.calls[0].kind, c.kind) << c.name;
        if (std::string(c.kind) == "Beep") {
            EXPECT_EQ(seams.calls[0].flags, static_cast<DWORD>(MB_OK)) << c.name;
        } else {
            EXPECT_EQ(seams.calls[0].text, c.file) << c.name;  // unchanged
            EXPECT_EQ(seams.calls[0].flags, 3u) << c.name;     // SND_ASYNC | SND_NODEFAULT
        }
    }
}

// The recorded order is the calling order, and each player reads only its own index.
TEST(SoundPlayers, EachPlayerPlaysOnlyItsOwnSound)
{
    ResetSettings();
    SetSound(store::kSoundStart, "Start.wav");
    SetSound(store::kSoundReminder, "Ring.wav");
    SetSound(store::kSoundClick, "Pick.wav");
    gui::ScriptedSeams seams;
    PlayStartSound();
    PlayReminderSound();
    PlayClickSound();
    ASSERT_EQ(seams.calls.size(), 3u);
    EXPECT_EQ(seams.calls[0].text, "Start.wav");
    EXPECT_EQ(seams.calls[1].text, "Ring.wav");
    EXPECT_EQ(seams.calls[2].text, "Pick.wav");
}

TEST(SoundPlayers, RealAsynchronousCallReturnsAtOnce)
{
    // The real seam, with no audio device: a missing name, and a real wave
    // file of two seconds, both return without waiting for the sound.
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string wave = std::string(dir) + "lorvo_two_seconds.wav";
    {
        // An 8-bit mono PCM file has one byte per sample, so it takes 8000 bytes a second and
        // 16000 data bytes for two seconds.
        const uint32_t rate = 8000, samples = 2 * rate;
        std::string bytes = "RIFF";
        // Writes the value low byte first, since RIFF fields are little-endian.
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>(v >> (8 * i));
        };
        auto put16 = [&](uint16_t v) {
            bytes += static_cast<char>(v);
            bytes += static_cast<char>(v >> 8);
        };
        // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk with its
        // header, 8 for the data header, then the samples, so 36 + 16000.
        put32(36 + samples);
        bytes += "WAVEfmt ";
        put32(16);
        // Format tag 1 (PCM) and one channel, then sample rate and byte rate both 8000, block
        // align 1 and 8 bits a sample.
        put16(1);
        put16(1);
        put32(rate);
        put32(rate);
        put16(1);
        put16(8);
        bytes += "data";
        put32(samples);
        // 0x80 is the middle level of unsigned 8-bit samples, so the two seconds are silent.
        bytes.append(samples, static_cast<char>(0x80));
        FILE* f = fopen(wave.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    // A plain Seams called directly, so the recording seams play no part here.
    fw::Seams real;
    for (const std::string& name : {std::string("Ring-not-there.wav"), wave}) {
        DWORD start = GetTickCount();
        real.PlayWave(name, kWaveSoundFlags);
        // The tick difference is unsigned, so a wrap of GetTickCount between the two reads still
        // gives the elapsed milliseconds; playing the file to its end would take about 2000.
        EXPECT_LT(GetTickCount() - start, 1000u) << name;
    }
    real.PlayWave("", kWaveSoundFlags);  // stops it
    DeleteFileA(wave.c_str());
}

// The real player, with each call's name, flags and result kept.
class WatchedSeams : public fw::Seams {
public:
    // Installs itself in place of the seams that were current, and puts those back when it goes
    // out of scope.
    WatchedSeams() : m_outer(&fw::GetSeams()) { fw::SetSeams(this); }
    ~WatchedSeams() override { fw::SetSeams(m_outer == this ? nullptr : m_outer); }
    bool PlayWave(const std::string& file, UINT flags) override
    {
        // The base class's PlayWave is the real player; its result is kept so a test can see
        // whether the sound was found.
        const bool played = fw::Seams::PlayWave(file, flags);
        waves.push_back({file, flags, played});
        return played;
    }
    struct Wave {
        std::string file;
        UINT flags;
        bool played;
    };
    std::vector<Wave> waves;

private:
    fw::Seams* m_outer;
};

// The folder of the build tree's program: the test programs lie in its
// tests folder.
std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Drops the program's file name, then the last folder: C:\b\tests\t.exe leaves C:\b.
    folder.erase(folder.find_last_of('\\'));
    return folder.substr(0, folder.find_last_of('\\'));
}

TEST(SoundPlayers, TheDefaultSoundsLieBesideTheProgramAndTheReminderPlays)
{
    const std::string folder = ProgramFolder();
    // The program must be in that folder, or the default names below would not be found beside it.
    ASSERT_NE(GetFileAttributesA((folder + "\\LorvoCal.exe").c_str()), INVALID_FILE_ATTRIBUTES) << folder;
    store::SetDefaultSettings(store::TheSettings(), 0);  // the names a new user has
    for (int index : {store::kSoundStart, store::kSoundReminder, store::kSoundClick}) {
        // Each default name is a PCM wave beside the program, as the system's
        // multimedia reader sees it, shorter than 3 seconds.
        const std::string path = folder + "\\" + Sound(index);
        // Opens the file for buffered reading; a null handle means it could not be opened.
        HMMIO file = mmioOpenA(const_cast<char*>(path.c_str()), nullptr, MMIO_READ | MMIO_ALLOCBUF);
        ASSERT_NE(file, nullptr) << path;
        MMCKINFO riff{};
        riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
        // MMIO_FINDRIFF moves into the first RIFF chunk whose form type is WAVE.
        EXPECT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), 0u) << path;
        MMCKINFO chunk{};
        chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
        ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), 0u) << path;
        PCMWAVEFORMAT format{};
        // Reads the start of the fmt chunk; a shorter read would leave the format fields unset.
        ASSERT_EQ(mmioRead(file, reinterpret_cast<HPSTR>(&format), sizeof format), LONG(sizeof format)) << path;
        // Leaves the fmt chunk, so the search for the data chunk goes on after it inside the RIFF
        // chunk.
        mmioAscend(file, &chunk, 0);
        chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
        ASSERT_EQ(mmioDescend(file, &chunk, &riff, MMIO_FINDCHUNK), 0u) << path;
        mmioClose(file, 0);
        EXPECT_EQ(format.wf.wFormatTag, WAVE_FORMAT_PCM) << path;
        // Guards the division below against a zero byte rate.
        ASSERT_GT(format.wf.nAvgBytesPerSec, 0u) << path;
        // Data size over bytes per second is the length: 16000 bytes at 8000 a second is 2
        // seconds, inside the 0.02 to 3 range.
        const double seconds = double(chunk.cksize) / format.wf.nAvgBytesPerSec;
        EXPECT_GT(seconds, 0.02) << path;
        EXPECT_LT(seconds, 3.0) << path;
    }

    // The reminder's player with its default bare name, from the program's
    // folder: the name is found there and played at once.
    char before[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, before);
    // SearchPath looks in the current folder among others, so moving there lets the bare default
    // name resolve to the file in the program's folder; the old folder is put back at the end.
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    char found[MAX_PATH] = {};
    char* name = nullptr;
    EXPECT_NE(SearchPathA(nullptr, Sound(store::kSoundReminder).c_str(), nullptr, MAX_PATH, found, &name), 0u);
    // Compared without case, since Windows paths ignore it.
    EXPECT_EQ(_stricmp(found, (folder + "\\Ring.wav").c_str()), 0) << found;
    {
        WatchedSeams seams;
        const DWORD start = GetTickCount();
        // The player must return well under a second and pass the bare stored name with the wave
        // flags unchanged; played being true shows the real player found the file.
        PlayReminderSound();
        EXPECT_LT(GetTickCount() - start, 1000u) << "asynchronous";
        ASSERT_EQ(seams.waves.size(), 1u);
        EXPECT_EQ(seams.waves[0].file, "Ring.wav");
        EXPECT_EQ(seams.waves[0].flags, kWaveSoundFlags);
        EXPECT_TRUE(seams.waves[0].played);
        seams.PlayWave("", kWaveSoundFlags);  // stops it
    }
    SetCurrentDirectoryA(before);
}

class SoundDialogTest : public ::testing::Test {
protected:
    // Every dialog test starts with all three sounds named, so a cleared or replaced one stands
    // out.
    void SetUp() override
    {
        ResetSettings();
        SetSound(store::kSoundStart, "Start.wav");
        SetSound(store::kSoundReminder, "Ring.wav");
        SetSound(store::kSoundClick, "Pick.wav");
    }

    // Registers the driver for the sounds dialog and runs the dialog modally; the driver acts on
    // the open dialog, and the dialog's result is returned.
    INT_PTR Run(gui::DialogDriver driver)
    {
        gui::DialogScript script;
        script.Expect(IDD_SOUNDS, std::move(driver));
        return SoundDialog().DoModal();
    }

    // Created with each test, so it records every file pick and sound the dialog asks for, and it
    // answers picks from openFiles in order.
    gui::ScriptedSeams seams;
};

TEST_F(SoundDialogTest, LabelsShowTheNamesAndNoneClearsOnlyItsOwn)
{
    struct {
        int noneButton;
        int label;
        int index;
    } cases[] = {
        {IDC_SOUND_NONE_START, IDC_SOUND_LABEL_START, store::kSoundStart},
        {IDC_SOUND_NONE_REMINDER, IDC_SOUND_LABEL_REMINDER, store::kSoundReminder},
        {IDC_SOUND_NONE_CLICK, IDC_SOUND_LABEL_CLICK, store::kSoundClick},
    };
    const int labels[] = {IDC_SOUND_LABEL_START, IDC_SOUND_LABEL_REMINDER, IDC_SOUND_LABEL_CLICK};
    const char* names[] = {"Start.wav", "Ring.wav", "Pick.wav"};
    for (const auto& c : cases) {
        // SetUp runs again so each case starts from the three names; the previous case's OK
        // cleared one of them.
        SetUp();
        INT_PTR result = Run([&](fw::Dialog& d) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(gui::ItemText(d.Handle(), labels[i]), names[i]);
            gui::Click(d.Handle(), c.noneButton);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(gui::ItemText(d.Handle(), labels[i]),
                          labels[i] == c.label ? "(no sound selected)" : names[i]);
            // Not stored before OK.
            EXPECT_EQ(Sound(c.index), names[c.index]);
            gui::Click(d.Handle(), IDOK);
        });
        EXPECT_EQ(result, IDOK);
        // After OK only the cleared sound is empty; the others keep their names.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Sound(i), i == c.index ? "" : names[i]);
    }
    // None and OK neither pick a file nor play a sound.
    EXPECT_TRUE(seams.calls.empty());
}

TEST_F(SoundDialogTest, ChosenFileIsShownPlayedAndStoredOnOk)
{
    const std::string path = "C:\\Windows\\Media\\Bell.wav";
    // The next file pick answers with an accepted choice of this path.
    seams.openFiles.push_back({true, path});
    Run([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_REMINDER);
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_SOUND_LABEL_REMINDER), path);
        EXPECT_FALSE(gui::SaveWindowPng(d.Handle(), "sounds_dialog").empty());
        gui::Click(d.Handle(), IDOK);
    });
    // The pick comes first, then a preview of the chosen file with the wave flags; OK stores the
    // new name and leaves the other sounds alone.
    ASSERT_EQ(seams.calls.size(), 2u);
    EXPECT_EQ(seams.calls[0].kind, "PickOpenFile");
    EXPECT_EQ(seams.calls[0].text, "Wave files (*.wav)|*.wav||");
    EXPECT_EQ(seams.calls[0].detail, "Sound to play with reminders");
    EXPECT_TRUE(seams.calls[0].flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(seams.calls[0].flags & OFN_EXPLORER);
    EXPECT_EQ(seams.calls[1].kind, "PlayWave");
    EXPECT_EQ(seams.calls[1].text, path);
    EXPECT_EQ(seams.calls[1].flags, 3u);
    EXPECT_EQ(Sound(store::kSoundReminder), path);
    EXPECT_EQ(Sound(store::kSoundStart), "Start.wav");
}

TEST_F(SoundDialogTest, EachChooseButtonHasItsTitle)
{
    // One cancelled answer for each of the three pick buttons, used in order.
    seams.openFiles.push_back({false, ""});
    seams.openFiles.push_back({false, ""});
    seams.openFiles.push_back({false, ""});
    Run([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_START);
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_REMINDER);
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_CLICK);
        gui::Click(d.Handle(), IDOK);
    });
    std::vector<gui::SeamCall> picks = seams.CallsOf("PickOpenFile");
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_EQ(picks[0].detail, "Sound to play at program start-up");
    EXPECT_EQ(picks[1].detail, "Sound to play with reminders");
    EXPECT_EQ(picks[2].detail, "Sound to play when the calendar is clicked on");
    // Cancelled choices change nothing and play nothing.
    EXPECT_TRUE(seams.CallsOf("PlayWave").empty());
    EXPECT_EQ(Sound(store::kSoundStart), "Start.wav");
}

TEST_F(SoundDialogTest, CancelKeepsTheOldNames)
{
    // The choice and the clearing both happen only inside the dialog, and Cancel drops them.
    seams.openFiles.push_back({true, "C:\\Other.wav"});
    INT_PTR result = Run([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_START);
        gui::Click(d.Handle(), IDC_SOUND_NONE_CLICK);
        gui::Click(d.Handle(), IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Sound(store::kSoundStart), "Start.wav");
    EXPECT_EQ(Sound(store::kSoundReminder), "Ring.wav");
    EXPECT_EQ(Sound(store::kSoundClick), "Pick.wav");
}

TEST_F(SoundDialogTest, PathOver127CharactersIsRefusedNeverCut)
{
    // 3 characters for the drive and backslash, 120 letters and 4 for .wav make 127; one more
    // letter makes 128.
    const std::string fits = "C:\\" + std::string(120, 'a') + ".wav";     // 127
    const std::string tooLong = "C:\\" + std::string(121, 'a') + ".wav";  // 128
    ASSERT_EQ(fits.size(), 127u);
    seams.openFiles.push_back({true, tooLong});
    seams.openFiles.push_back({true, fits});
    // Exactly one message box with this text is expected, answered with OK; Pending() of 0 below
    // shows it was shown.
    gui::MessageScript boxes{{"The path of this sound file is longer than 127 characters, too long to be "
                              "kept. Please choose a file with a shorter path.",
                              IDOK}};
    Run([&](fw::Dialog& d) {
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_CLICK);
        // The refused path leaves the label on its old name.
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_SOUND_LABEL_CLICK), "Pick.wav");
        gui::Click(d.Handle(), IDC_SOUND_CHOOSE_CLICK);
        EXPECT_EQ(gui::ItemText(d.Handle(), IDC_SOUND_LABEL_CLICK), fits);
        gui::Click(d.Handle(), IDOK);
    });
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(Sound(store::kSoundClick), fits);
    // Only the accepted file was previewed.
    ASSERT_EQ(seams.CallsOf("PlayWave").size(), 1u);
    EXPECT_EQ(seams.CallsOf("PlayWave")[0].text, fits);
}

}  // namespace
