/*
 * Hands the asset database a loader, registered during static initialisation, that moves a file's
 * bytes into a new TextAsset without parsing them; an unreadable file yields null.
 */
#include "engine/assets/TextAsset.h"

#include "engine/assets/AssetDatabase.h"

namespace vr {
namespace {

std::shared_ptr<Asset> loadText(const std::filesystem::path& file, const std::string&) {
    auto bytes = AssetDatabase::readFile(file);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(*bytes);
    return asset;
}

[[maybe_unused]] const bool kRegistered = AssetDatabase::registerLoader(
    {typeid(TextAsset), {".json", ".txt", ".bytes", ".csv"}, loadText, "TextAsset"});

} // namespace
} // namespace vr
