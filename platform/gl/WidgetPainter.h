// Draws the on-screen widgets in their layout order: labels as text, images as their pictures'
// shapes or as tinted rectangles (a fill amount below one as a filled bar), buttons as rounded
// faces, and a dimming veil under the top panel.
#pragma once

#include "platform/core/Engine.h"
#include "platform/gl/UiRenderer.h"
#include "platform/ui/Image.h"
#include "platform/window/UiLayout.h"

namespace platform::gl {

// The colour an image shows: its own colour, tinted by a keyword of its picture's name.
ui::Color ImageColor(const ui::Image& image);
// The face of a button with this image: its colour, or the primary when left white.
ui::Color ButtonFace(const ui::Image& image);

void PaintWidgets(UiRenderer& ui, Engine& engine, const UiCanvas& canvas);

}  // namespace platform::gl
