// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Halvorin developers

#pragma once

#include <QImage>

// The whole card picture at `scale` card pixels per pixel (1 or 2), in RGB32: every
// cell's art from the same vector drawing, then the outline and corners pixel-exact,
// each pixel of the one-scale pattern becoming a scale x scale block.
QImage MakeSheet(int scale);
