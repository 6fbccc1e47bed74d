#pragma once
#include <string>
#include <utility>

namespace Push {

// One promoted app of the feed.
struct PushInfo {
    std::string icon;  // icon file name without extension
    std::string id;    // package id
    std::string name;  // handed to the host with the id when the entry is tapped

    PushInfo(std::string Icon, std::string ID, std::string Name)
        : icon(std::move(Icon)), id(std::move(ID)), name(std::move(Name)) {}
};

}  // namespace Push
