/*
 * Describes the top bar shared by phone and tablet for creation through its class descriptor; the
 * behaviour is inherited from TopBarAndStreamsView.
 */
#include "app/views/phone/PhoneTopBarAndStreamsView.hpp"

namespace rez {

const ViewClass PhoneTopBarAndStreamsView::CLASS{
    "app.views.phone::PhoneTopBarAndStreamsView", &TopBarAndStreamsView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<PhoneTopBarAndStreamsView>(); }};

PhoneTopBarAndStreamsView::PhoneTopBarAndStreamsView() = default;

PhoneTopBarAndStreamsView::~PhoneTopBarAndStreamsView() = default;

}  // namespace rez
