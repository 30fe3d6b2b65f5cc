#pragma once

#include <pugixml.hpp>

#include <memory>

#include "engine/render/GpuTexture.hpp"
#include "engine/text/BitmapFont.hpp"

namespace rez::test {

/// A font of size 10 and line height 10: "a", "b" and "c" are 8 x 8 pictures 1 pixel in from their
/// pen position, advancing 10; a space advances 5; "W" is 18 wide and advances 20; "b" after "a" moves 2 back.
inline constexpr const char* TEST_FONT_XML = R"(<?xml version="1.0"?>
<font>
  <info face="Test Sans" size="10"/>
  <common lineHeight="10" base="8" scaleW="64" scaleH="64" pages="1"/>
  <pages><page id="0" file="test-font.png"/></pages>
  <chars count="5">
    <char id="97" x="0" y="0" width="8" height="8" xoffset="1" yoffset="1" xadvance="10"/>
    <char id="98" x="8" y="0" width="8" height="8" xoffset="1" yoffset="1" xadvance="10"/>
    <char id="99" x="16" y="0" width="8" height="8" xoffset="1" yoffset="1" xadvance="10"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="87" x="24" y="0" width="18" height="8" xoffset="1" yoffset="1" xadvance="20"/>
  </chars>
  <kernings count="1"><kerning first="97" second="98" amount="-2"/></kernings>
</font>)";

/// The test font over `picture`, or over a plain 64 x 64 picture.
inline std::shared_ptr<BitmapFont> makeTestFont(std::shared_ptr<const Bitmap> picture = nullptr, float scale = 1) {
    pugi::xml_document xml;
    xml.load_string(TEST_FONT_XML);
    if (!picture) picture = std::make_shared<Bitmap>(64, 64);
    return BitmapFont::fromXml(Texture::fromGpu(GpuTexture::fromBitmap(std::move(picture)), scale), xml, "test-font");
}

}  // namespace rez::test
