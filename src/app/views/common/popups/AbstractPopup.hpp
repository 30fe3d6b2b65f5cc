#pragma once

#include "app/views/common/AbstractWidget.hpp"
#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class Image;
class Texture;
class TextureAtlas;

/// Makes a popup of class `P` from a request's options: the factory of its class descriptor.
template <class P>
std::shared_ptr<IPopup> makePopup(const SharedPopupOptions& options) {
    return std::make_shared<P>(options);
}

/// The base of every popup. A popup is made by its queue when its turn comes and built when placed; it ends
/// only by confirming or declining itself (`confirm`, `decline`), which its queue turns into the requester's
/// events. By default the Back key declines it.
class AbstractPopup : public AbstractWidget, public IPopup {
public:
    /// The base of every popup class.
    static const ClassDescriptor CLASS;

    AbstractPopup(const PopupClass& popupClass, SharedPopupOptions options = nullptr);
    ~AbstractPopup() override;

    bool canStoreInQueue() const override { return _canStoreInQueue; }
    DisplayObject& view() override { return *this; }
    const ClassDescriptor* classDescriptor() const override { return &_class; }
    const PopupClass& popupClass() const { return _class; }

    /// Listens for the Back key; subclasses call it first, then build their content around their origin.
    void postConstruct() override;
    void preDestroy() override;

    /// The positive and negative ends, with an optional result for the requester.
    void confirm(const PopupResult& result = {}, bool bubbles = false);
    void decline(const PopupResult& result = {}, bool bubbles = false);
    /// Once answered, a popup is not to come back: a higher request that comes meanwhile ends it rather than
    /// putting it back into the queue, where it would be built again with its buttons live.
    void keepOutOfQueue() { _canStoreInQueue = false; }

protected:
    virtual void onKeyBackPressed();

    /// The request's options as the popup's own record, if they are one.
    template <class T>
    const T* options() const {
        return PopupOptions::as<T>(_options);
    }
    /// An atlas the popup's request made sure of; logged as an error when it is missing.
    std::shared_ptr<TextureAtlas> atlas(std::string_view token) const;

    SharedPopupOptions _options;
    bool _canStoreInQueue = true;

private:
    const PopupClass& _class;
    Owner _eventMap;
};

}  // namespace rez
