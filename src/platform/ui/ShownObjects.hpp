#pragma once

#include <string>
#include <string_view>

namespace rez {

class DisplayObject;
class Stage;

/// The words an object shows, when it is one of the text fields; empty otherwise.
std::string shownText(const DisplayObject& object);

/// What a finger would meet first on the stage by its name or by the words it shows: the overlay before the tree,
/// the topmost child before those under it, and nothing hidden or fully transparent. None when nothing shows it.
DisplayObject* findShown(Stage& stage, std::string_view nameOrText);

}  // namespace rez
