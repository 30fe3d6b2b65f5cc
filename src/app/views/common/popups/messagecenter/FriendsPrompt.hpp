#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rez {

class AbstractWidget;

/// The panel that the message center and the ask-coins popup lay over their blurred lists, asking a guest to log in
/// and a player who hides their friends to show them; its mediator decides whether it shows. None when this build of
/// the game has no such panel.
std::shared_ptr<AbstractWidget> makeFriendsPrompt(const std::string& viewToken, int width, int height, std::string_view label);

}  // namespace rez
