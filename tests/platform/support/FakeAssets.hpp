/*
 * Stands in for asset loading without reading any file: a requested token goes into the loading
 * set and moves to the present set when the test calls arrive. The present set alone decides which
 * tokens a view still has to load and whether the one-pixel picture is handed out, while atlases,
 * XML, fonts and pictures of their own are looked up in separate maps. Run-time textures take
 * another path: they are filed by view token and disposed together by that token.
 */
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Texture.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez::test {

/// An asset manager that holds what the test puts in (tokens, atlases) and answers every token not held as to
/// be loaded; it keeps each view's run-time textures and disposes them when the view's assets are released.
class FakeAssets final : public IAssetsManager {
public:
    // Only notes the request. Each call adds one batch to requested, so a token asked for twice
    // stands in two batches but once in loading.
    void loadFromLocalStoreRequestedAssets(const std::vector<std::string>& tokens) override {
        requested.push_back(tokens);
        loading.insert(tokens.begin(), tokens.end());
    }
    std::shared_ptr<Texture> getTexture(std::string_view token) const override {
        // A picture put in textures wins, and is given even for a token that is not in present.
        if (auto found = textures.find(token); found != textures.end()) return found->second;
        return present.contains(std::string(token)) ? _texture : nullptr;
    }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view token) const override {
        auto found = atlases.find(token);
        return found == atlases.end() ? nullptr : found->second;
    }
    std::shared_ptr<const pugi::xml_document> getXml(std::string_view token) const override {
        auto found = xmls.find(token);
        return found == xmls.end() ? nullptr : found->second;
    }
    std::shared_ptr<const Sound> getSound(std::string_view) const override { return nullptr; }
    std::shared_ptr<BitmapFont> getBitmapFont(std::string_view token) const override {
        auto found = fonts.find(token);
        return found == fonts.end() ? nullptr : found->second;
    }
    // The single-item removals change nothing, so a token stays present after them.
    void removeTexture(std::string_view) override {}
    void removeTextureAtlas(std::string_view) override {}
    void removeXml(std::string_view) override {}
    void removeSound(std::string_view) override {}
    void removeBitmapFont(std::string_view) override {}
    void addTextureAtlas(std::string token, std::shared_ptr<TextureAtlas> atlas) override {
        ++atlasesAdded;
        // The token is copied here before the next line moves it away. Being present, it also gets
        // the one-pixel picture from getTexture unless textures holds it.
        present.insert(token);
        atlases[std::move(token)] = std::move(atlas);
    }
    // Leaves present as it is, so the view's tokens still count as held afterwards.
    void removeAssets(const std::string& viewToken) override {
        released.push_back(viewToken);
        disposeDynamicAssets(viewToken);
    }
    // Keeps order and duplicates: with a present, the list a, b, b gives b, b. A token that is
    // still loading counts as missing too.
    std::vector<std::string> getTokensWhichWillBeLoaded(const std::string&, const std::vector<std::string>& tokens) override {
        std::vector<std::string> missing;
        std::copy_if(tokens.begin(), tokens.end(), std::back_inserter(missing),
                     [this](const std::string& token) { return !present.contains(token); });
        return missing;
    }
    void storeDynamicAsset(const std::string& viewToken, std::shared_ptr<DynamicAsset> asset) override {
        dynamicAssets[viewToken].push_back(std::move(asset));
    }
    void disposeDynamicAssets(const std::string& viewToken) override {
        auto& records = dynamicAssets[viewToken];
        // Newest first, so an asset goes before those stored earlier. For an unknown view the
        // lookup above creates an empty list and nothing is disposed.
        for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->dispose();
        records.clear();
    }
    void fetchAssetConfig(bool) override {}
    bool constructed() const override { return true; }
    bool isAssetLoading(std::string_view token) const override { return loading.contains(std::string(token)); }

    /// The bytes of every bitmap the view's records still hold.
    std::size_t heldBitmapBytes(const std::string& viewToken) const {
        // A view without records gives 0, and a record without a bitmap adds nothing: records of
        // 400 bytes, none and 100 bytes give 500.
        std::size_t bytes = 0;
        if (auto found = dynamicAssets.find(viewToken); found != dynamicAssets.end())
            for (const auto& record : found->second)
                if (record->bitmapData()) bytes += record->bitmapData()->byteSize();
        return bytes;
    }

    /// The files of the token have arrived.
    void arrive(const std::string& token) {
        // Erasing a token that was never requested does nothing, so a test may make one present
        // directly.
        loading.erase(token);
        present.insert(token);
    }

    std::set<std::string> present;
    std::set<std::string> loading;
    std::vector<std::vector<std::string>> requested;
    /// The views whose holdings were released, in order.
    std::vector<std::string> released;
    // std::less<> lets find take a string_view as it is; the plain sets above need a std::string
    // built first.
    std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> atlases;
    std::map<std::string, std::shared_ptr<const pugi::xml_document>, std::less<>> xmls;
    std::map<std::string, std::vector<std::shared_ptr<DynamicAsset>>, std::less<>> dynamicAssets;
    int atlasesAdded = 0;
    std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> fonts;
    /// Pictures of their own under some tokens; any other token present gives a one-pixel picture.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;

private:
    // One object serves all such tokens, so comparing pointers cannot tell them apart.
    std::shared_ptr<Texture> _texture = Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(1, 1)));
};

}  // namespace rez::test
