/*
 * Holds the current configuration record, the stored rated flag and the base address that new
 * records start with. SetDefaultHost changes both that address and the one in the current record.
 */
#include "shell/Config.h"

#include "platform/core/Statics.h"
#include "platform/storage/SettingsStore.h"

namespace {
constexpr const char* kRatedKey = "Rated";

#ifdef CRAYONIX_CONFIG_HOST
constexpr const char* kBuiltInHost = CRAYONIX_CONFIG_HOST;
#else
// Never resolves: without a configured server the download fails and the defaults stay.
constexpr const char* kBuiltInHost = "https://config.crayonix.invalid/";
#endif

// A function-local static is built on first use, so a Config made during static initialisation,
// such as sharedConfig below, already finds the host in place.
std::string& HostStorage() {
    static std::string host = kBuiltInHost;
    return host;
}
}  // namespace

std::shared_ptr<Config> Config::sharedConfig = std::make_shared<Config>();

ENGINE_STATIC_RESET(Config_sharedConfig) {
    Config::sharedConfig = std::make_shared<Config>();
}

bool Config::Rated() {
    auto& store = engine::SettingsStore::Instance();
    if (!store.HasKey(kRatedKey)) {
        store.SetInt(kRatedKey, 0);
        store.Save();
        return false;
    }
    return store.GetInt(kRatedKey) != 0;
}

void Config::setRated(bool value) {
    auto& store = engine::SettingsStore::Instance();
    store.SetInt(kRatedKey, value ? 1 : 0);
    store.Save();
}

const std::string& Config::DefaultHost() {
    return HostStorage();
}

void Config::SetDefaultHost(std::string host) {
    // Emptiness is tested first because back() on an empty string is undefined; an empty host
    // becomes "/".
    if (host.empty() || host.back() != '/') host += '/';
    // The copy must precede the move below, which leaves host with an unspecified value.
    HostStorage() = host;
    if (sharedConfig) sharedConfig->Host = std::move(host);
}
