#include "shell/SoundSwitch.h"

#include "platform/storage/SettingsStore.h"

using engine::SettingsStore;

const std::string SoundSwitch::key = "MUSIC";

bool SoundSwitch::IsStored() {
    return SettingsStore::Instance().HasKey(key);
}

bool SoundSwitch::EffectsOn() {
    return SettingsStore::Instance().GetInt(key, 0) == 1;
}

bool SoundSwitch::MusicOff() {
    return IsStored() && SettingsStore::Instance().GetInt(key) == 0;
}

void SoundSwitch::Store(bool audible) {
    auto& store = SettingsStore::Instance();
    store.SetInt(key, audible ? 1 : 0);
    // The switch must survive the app being killed right after the tap.
    store.Save();
}
