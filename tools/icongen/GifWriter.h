#pragma once
// Writes a QImage as a GIF (Qt reads GIF but does not write it). Up to 255
// colours plus one transparent index; more are reduced to their nearest.
#include <QByteArray>
#include <QImage>

QByteArray GifBytes(const QImage& image);
