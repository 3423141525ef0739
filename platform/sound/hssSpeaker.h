#pragma once
// The sound output of the sound library: effects beside one music module. Every call works on
// an output that is not open and plays nothing there.

#include <string>

class hssSound;
class hssMusic;

// Results of the library: 0 for success.
constexpr int HSS_OK = 0;
constexpr int HSS_E_NOT_OPEN = -1;
constexpr int HSS_E_REFUSED = -2;
constexpr int HSS_E_BAD_DATA = -3;
constexpr int HSS_E_EMPTY = -4;

class hssSpeaker {
public:
    hssSpeaker() = default;
    virtual ~hssSpeaker();
    hssSpeaker(const hssSpeaker&) = delete;
    hssSpeaker& operator=(const hssSpeaker&) = delete;

    // bits 8 or 16; effectChannels voices play effects at once (unusedCount is kept for callers).
    int open(unsigned rate, unsigned bits, bool stereo, unsigned effectChannels, unsigned unusedCount);
    int close();
    // Whether open found a device; without one nothing ever plays.
    bool isOpen() const { return opened; }
    void suspend();
    void resume();

    // 0 to 64 (larger values count as 64), for what plays and what plays later.
    void volumeSounds(unsigned volume);
    void volumeMusics(unsigned volume);

    // A sound plays on one voice: playing it again, or after loading it anew, replaces what it
    // played before. The flags are kept for callers and change nothing.
    int playSound(hssSound* sound, unsigned flags);
    int playMusic(hssMusic* music, unsigned flags);
    void stopMusics();
    void stopSounds();

    // 0 exactly when nothing of the kind plays (a module that ended plays no more).
    unsigned playingChannelSounds();
    unsigned playingChannelMusics();

private:
    void Record(const std::string& call);

    bool opened = false;
    unsigned soundVolume = 64;
    unsigned musicVolume = 64;
};
