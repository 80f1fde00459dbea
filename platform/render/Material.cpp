#include "platform/render/Material.h"

#include <algorithm>

namespace brasvel {

namespace {

template <class T>
auto FindNamed(std::vector<std::pair<std::string, T>>& v, std::string_view name) {
    return std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == name; });
}
template <class T>
auto FindNamed(const std::vector<std::pair<std::string, T>>& v, std::string_view name) {
    return std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == name; });
}

}  // namespace

void Material::SetFloat(std::string_view name, float value) {
    auto it = FindNamed(floats_, name);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = FindNamed(floats_, name);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::HasFloat(std::string_view name) const {
    return FindNamed(floats_, name) != floats_.end();
}

void Material::SetColor(std::string_view name, Color value) {
    auto it = FindNamed(colors_, name);
    if (it != colors_.end())
        it->second = value;
    else
        colors_.emplace_back(std::string(name), value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = FindNamed(colors_, name);
    return it != colors_.end() ? it->second : fallback;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(keywords_, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

Color Material::Emission() const {
    if (!IsKeywordEnabled(kEmissionKeyword)) return colors::Clear;
    // Black emission is the neutral value when the colour was never set.
    return GetColor(kEmissionColor, Color{0, 0, 0, 1});
}

}  // namespace brasvel
