/*
 * Starts downloads from the configuration server and turns finished ones into JSON or sprites.
 * GetDocument and GetPicture each apply their own options; a finished request can be tested with
 * DownloadFailed and then handed to ReadDocument or ReadPicture. The limits are shared, changeable
 * statics, and the static reset puts them back to the same defaults they start with.
 */
#include "shell/ConfigServer.h"

#include <algorithm>
#include <span>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace {
engine::HttpOptions DocumentDefaults() {
    engine::HttpOptions o;
    // Taken from the parser's own default, so the download cap and the parser limit agree until
    // one is changed.
    o.maxBodyBytes = engine::JsonLimits{}.maxBytes;
    return o;
}
engine::HttpOptions PictureDefaults() {
    engine::HttpOptions o;
    o.maxBodyBytes = 4 * 1024 * 1024;  // a 1024 x 1024 PNG stays well below
    return o;
}
constexpr int kMaxPictureSide = 1024;
}  // namespace

engine::HttpOptions ConfigServer::documentOptions = DocumentDefaults();
engine::HttpOptions ConfigServer::pictureOptions = PictureDefaults();
engine::JsonLimits ConfigServer::documentLimits;
int ConfigServer::maxPictureSide = kMaxPictureSide;

ENGINE_STATIC_RESET(ConfigServer_limits) {
    ConfigServer::documentOptions = DocumentDefaults();
    ConfigServer::pictureOptions = PictureDefaults();
    ConfigServer::documentLimits = engine::JsonLimits{};
    ConfigServer::maxPictureSide = kMaxPictureSide;
}

std::string ConfigServer::NormaliseChannel(const std::string& channel) {
    auto has = [&channel](const char* part) { return channel.find(part) != std::string::npos; };
    // The first match wins, so the order matters: "vivo-mini" also contains "mi" but yields
    // "vivo".
    if (has("vivo")) return "vivo";
    if (has("huawei") || has("honor")) return "huawei";
    if (has("mi")) return "xiaomi";
    return "oppo";
}

std::string ConfigServer::PathSegment(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so a byte above 127 shifts to an index from 8 to 15; a negative char would index
    // before the start of kHex.
    for (unsigned char c : name) {
        // An empty name gives the same empty result as a refused one, so callers cannot tell the
        // two apart.
        if (c == '/' || c == '\\' || c == 0) return {};
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // A space is 0x20, so its halves 2 and 0 give "%20". Multi-byte characters are escaped
            // byte by byte: C3 A9 becomes "%C3%A9".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::shared_ptr<engine::HttpRequest> ConfigServer::GetDocument(const std::string& url) {
    engine::HttpOptions o = documentOptions;
    // The two limits can be changed separately and the smaller applies, so raising maxBodyBytes
    // alone does not let a download exceed what the parser accepts.
    o.maxBodyBytes = std::min(o.maxBodyBytes, documentLimits.maxBytes);
    return engine::HttpRequest::Get(url, o);
}

std::shared_ptr<engine::HttpRequest> ConfigServer::GetPicture(const std::string& url) {
    return engine::HttpRequest::Get(url, pictureOptions);
}

bool ConfigServer::DownloadFailed(const engine::HttpRequest& request) {
    // An oversized body gives false here even when error() is set; ReadDocument then returns
    // nullopt for it.
    return !request.error().empty() && !request.bodyTooLarge();
}

std::optional<nlohmann::json> ConfigServer::ReadDocument(const engine::HttpRequest& request,
                                                         const std::string& what) {
    std::string error;
    std::optional<nlohmann::json> doc;
    // Tested before parsing, so the warning names the size and not a syntax error.
    if (request.bodyTooLarge())
        error = "larger than the size limit";
    else
        doc = engine::RemoteJson::Parse(request.text(), documentLimits, &error);
    if (!doc) engine::Log::Warning(what + " not read: " + error);
    return doc;
}

std::shared_ptr<engine::Sprite> ConfigServer::ReadPicture(const engine::HttpRequest& request,
                                                          std::string& error) {
    const std::string& body = request.text();
    // The span only views the request's body and copies nothing, so the request must stay alive
    // until decoding ends.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    std::shared_ptr<engine::Texture2D> texture =
        engine::PngDecoder::Decode(bytes, maxPictureSide, maxPictureSide, error);
    if (!texture) return nullptr;
    // The size is read before the move below, which leaves texture null.
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    auto sprite = engine::Sprite::Create(std::move(texture), engine::Rect(0, 0, w, h), {0.5f, 0.5f});
    if (!sprite) error = "no sprite";
    return sprite;
}
