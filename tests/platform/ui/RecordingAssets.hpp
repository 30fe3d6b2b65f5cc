/*
 * Keeps atlases and run-time textures in two public maps that a test can read directly. An atlas
 * goes in by token and comes back through getTextureAtlas; a view's textures are appended in the
 * order they arrive and stay listed until that view is disposed. Loading does nothing, the other
 * lookups return null, and removing an atlas by token is ignored, so an added atlas stays until
 * its token is added again.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureAtlas.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez::test {

/// An asset manager that only keeps what the lettering gives it: run-time atlases and each view's textures.
class RecordingAssets final : public IAssetsManager {
public:
    // The transparent comparator lets getTextureAtlas search with a string_view without building a
    // std::string.
    std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> atlases;
    std::map<std::string, std::vector<std::shared_ptr<DynamicAsset>>, std::less<>> dynamicAssets;
    // Counts calls, not entries: adding one token twice gives 2 here but a single atlas in the
    // map.
    int atlasesAdded = 0;

    /// The bytes of every bitmap the view's records still hold.
    std::size_t heldBitmapBytes(const std::string& viewToken) const {
        std::size_t bytes = 0;
        // An unknown view yields 0, and find, unlike operator[], leaves no empty entry behind in a
        // const method. A record with a null bitmap adds nothing.
        if (auto found = dynamicAssets.find(viewToken); found != dynamicAssets.end())
            for (const auto& record : found->second)
                if (record->bitmapData()) bytes += record->bitmapData()->byteSize();
        return bytes;
    }

    void loadFromLocalStoreRequestedAssets(const std::vector<std::string>&) override {}
    std::shared_ptr<Texture> getTexture(std::string_view) const override { return nullptr; }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view token) const override {
        auto found = atlases.find(token);
        return found == atlases.end() ? nullptr : found->second;
    }
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Sound> getSound(std::string_view) const override { return nullptr; }
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view) const override { return nullptr; }
    void removeTexture(std::string_view) override {}
    void removeTextureAtlas(std::string_view) override {}
    void removeXml(std::string_view) override {}
    void removeSound(std::string_view) override {}
    void removeBitmapFont(std::string_view) override {}
    void addTextureAtlas(std::string token, std::shared_ptr<TextureAtlas> atlas) override {
        ++atlasesAdded;
        atlases[std::move(token)] = std::move(atlas);
    }
    void removeAssets(const std::string& viewToken) override { disposeDynamicAssets(viewToken); }
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string&, const std::vector<std::string>&) override {
        return {};
    }
    void storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset) override {
        dynamicAssets[viewToken].push_back(std::move(asset));
    }
    void disposeDynamicAssets(const std::string& viewToken) override {
        // An unknown view gets an empty list here, so there is nothing to dispose.
        auto& records = dynamicAssets[viewToken];
        // Newest first, the reverse of the order of storing. The list is emptied afterwards, so a
        // second call does not dispose the same records again.
        for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->dispose();
        records.clear();
    }
    void fetchAssetConfig(bool) override {}
    bool constructed() const override { return true; }
    bool isAssetLoading(std::string_view) const override { return false; }
};

}  // namespace rez::test
