#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/controls/ItemRenderer.hpp"
#include "engine/controls/ScrollView.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

/// A scrolling list of entries of type `T`, each shown by a renderer that a factory makes.
template <class T>
class ScrollList : public ScrollView {
public:
    using Renderer = ItemRenderer<T>;
    using Factory = std::function<std::shared_ptr<Renderer>()>;

    using ScrollView::ScrollView;

    /// Makes the renderers, for as long as `owner` lasts.
    void setRendererFactory(const Owner& owner, Factory factory) {
        _factoryOwner = OwnerLink(owner);
        _factory = std::move(factory);
        layout();
    }

    const std::vector<T>& data() const { return _data; }
    /// Replaces the entries; the renderers in view are handed their new entries at once.
    void setData(std::vector<T> data) {
        _data = std::move(data);
        layout(true);
    }

    /// The renderer showing an entry, when the entry is in view.
    Renderer* rendererFor(std::size_t index) const { return static_cast<Renderer*>(rendererAt(index)); }

protected:
    std::size_t itemCount() const override { return _data.size(); }
    std::shared_ptr<DisplayObject> createRenderer() override {
        if (!_factory || !_factoryOwner.alive()) return nullptr;
        return _factory();
    }
    void bindRenderer(DisplayObject& renderer, std::size_t index) override {
        if (index < _data.size()) static_cast<Renderer&>(renderer).setData(_data[index], index);
    }
    void unbindRenderer(DisplayObject& renderer) override { static_cast<Renderer&>(renderer).clearData(); }

private:
    std::vector<T> _data;
    Factory _factory;
    OwnerLink _factoryOwner;
};

}  // namespace rez
