#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class UIText;
}

namespace game {

/// Where the local policy text lives: the privacy asset's "General.localePath", a path under
/// the assets in which "{lang}" stands for the dialog's language ("en" or "ru").
struct PrivacyConfig {
    std::string localePath = "privacy/policy.{lang}.txt";

    static constexpr const char* kFile = "privacy.json";
    /// Reads and checks the asset; throws engine::AssetError naming the file and the field.
    static PrivacyConfig Load(const std::string& file = kFile);
};

/// Shows the local policy text in its text component whenever it is enabled.
class SetPolicyText : public engine::Component {
public:
    PrivacyConfig config;
    engine::WeakRef<engine::UIText> PolicyComponent;

    void OnEnable() override;

    /// The policy text in `language`, else in English; empty (and logged once) when neither
    /// resource can be read.
    static std::string ReadPolicy(const PrivacyConfig& config, const std::string& language);
};

}  // namespace game
