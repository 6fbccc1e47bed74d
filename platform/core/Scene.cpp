/*
 * Derives a scene's short name and folder by splitting its path at the last slash; a path without
 * one is all name.
 */
#include "platform/core/Scene.h"

namespace engine {

Scene::Scene(std::string path, int handle) : path_(std::move(path)), handle_(handle) {
    size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string Scene::folder() const {
    size_t slash = path_.rfind('/');
    return slash == std::string::npos ? std::string() : path_.substr(0, slash);
}

}  // namespace engine
