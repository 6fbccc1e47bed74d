#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/json/RemoteJson.h"
#include "platform/net/HttpRequest.h"

namespace engine {
class Sprite;
}

// How the app fetches and reads the files of its configuration server: the advertising
// configuration, the promotion feeds and the promotion icons. Nothing from the server is trusted:
// documents are size-capped and depth-limited, pictures are size-checked before decoding.
class ConfigServer {
public:
    // The channel's name on the server, by substring tests in this order: "vivo", then "huawei" or
    // "honor" (both "huawei"), then "mi" ("xiaomi"); anything else is "oppo". Case-sensitive.
    static std::string NormaliseChannel(const std::string& channel);

    // Escapes `name` as one URL path segment. Empty when it cannot be one: a path separator would
    // point a file URL at another folder even when escaped.
    static std::string PathSegment(const std::string& name);

    static engine::HttpOptions documentOptions;  // JSON documents
    static engine::HttpOptions pictureOptions;   // icons
    static engine::JsonLimits documentLimits;
    static int maxPictureSide;  // pixels, both ways

    static std::shared_ptr<engine::HttpRequest> GetDocument(const std::string& url);
    static std::shared_ptr<engine::HttpRequest> GetPicture(const std::string& url);

    // A finished download failed in a way that means "no document": transport errors and HTTP
    // errors, but not a body over the size limit, which counts as a document that is not valid.
    static bool DownloadFailed(const engine::HttpRequest& request);
    // The body of a finished document download; nullopt, with a warning naming `what`, when it was
    // too large, is nested too deeply or is not JSON.
    static std::optional<nlohmann::json> ReadDocument(const engine::HttpRequest& request,
                                                      const std::string& what);
    // The body of a finished picture download as a sprite over the whole picture, pivot in the
    // centre; nullptr with the reason in `error` for anything but a PNG within the size limit.
    static std::shared_ptr<engine::Sprite> ReadPicture(const engine::HttpRequest& request,
                                                       std::string& error);
};
