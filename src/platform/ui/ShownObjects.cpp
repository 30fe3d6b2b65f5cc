/*
 * Searches the display tree depth first for an object with a given name or given words, going from
 * front to back. The overlay is searched before the stage, and a match ends the search at once.
 */
#include "platform/ui/ShownObjects.hpp"

#include "engine/controls/TextField.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Stage.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

namespace {

DisplayObject* findIn(DisplayObject& object, std::string_view nameOrText) {
    // Leaving here skips the whole subtree, so a visible child of a hidden parent is not found.
    if (!object.visible() || object.alpha() <= 0) return nullptr;
    // The parent is tested before its children. An object without words gives an empty text, so an
    // empty query must not be compared with it, or it would match almost anything.
    if (object.name() == nameOrText || (!nameOrText.empty() && shownText(object) == nameOrText)) return &object;
    if (auto* container = dynamic_cast<Container*>(&object)) {
        const auto& children = container->children();
        // Later children are drawn above earlier ones, hence the reverse order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (DisplayObject* found = findIn(**child, nameOrText)) return found;
        }
    }
    return nullptr;
}

}  // namespace

std::string shownText(const DisplayObject& object) {
    if (const auto* field = dynamic_cast<const TextField*>(&object)) return field->text();
    if (const auto* field = dynamic_cast<const BitmapFontTextField*>(&object)) return field->text();
    if (const auto* field = dynamic_cast<const UpdatableTextField*>(&object)) return field->text();
    return {};
}

DisplayObject* findShown(Stage& stage, std::string_view nameOrText) {
    // The overlay lies above the whole tree: the outside services' sheets, the splash.
    if (DisplayObject* found = findIn(stage.overlay(), nameOrText)) return found;
    return findIn(stage, nameOrText);
}

}  // namespace rez
