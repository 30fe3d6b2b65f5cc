#include "app/views/common/popups/messagecenter/FriendsPrompt.hpp"

#include "app/views/common/AbstractWidget.hpp"

// The panel and its mediator live with the social login's views, which may come into the game apart from the
// message center's.
#if __has_include("app/views/common/widgets/FacebookPermissionPromptWidget.hpp")
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"
#define REZ_HAS_FRIENDS_PROMPT 1
#endif

namespace rez {

std::shared_ptr<AbstractWidget> makeFriendsPrompt(const std::string& viewToken, int width, int height, std::string_view label) {
#ifdef REZ_HAS_FRIENDS_PROMPT
    return std::make_shared<FacebookPermissionPromptWidget>(viewToken, width, height, std::string(label));
#else
    (void)viewToken;
    (void)width;
    (void)height;
    (void)label;
    return nullptr;
#endif
}

}  // namespace rez
