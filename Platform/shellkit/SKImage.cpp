/*
 * Makes pictures from PNG files or raw RGBA bytes, each holding one cairo surface that is released
 * with it. Both makers check the surface's status before handing it to the private constructor and
 * return null on failure, so callers need only test the pointer. Screens' own pictures go through
 * the same PNG path, with a log line added.
 */
#include "Platform/shellkit/SKImage.h"

#include <cairo.h>

#include <cstdio>
#include <mutex>
#include <set>

namespace GEngine {

SKImage::SKImage(cairo_surface_t* surface)
    : m_surface(surface), m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)) {}

SKImage::~SKImage() { cairo_surface_destroy(m_surface); }

std::shared_ptr<SKImage> SKImage::fromPng(const std::string& path, std::string* error) {
    // On failure cairo returns an error surface, not null, so the status has to be read and the
    // surface still destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const cairo_status_t status = cairo_surface_status(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = path + ": " + cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<SKImage>(new SKImage(surface));
}

std::shared_ptr<SKImage> SKImage::shipped(const std::string& path) {
    std::string error;
    std::shared_ptr<SKImage> image = fromPng(path, &error);
    if (image) return image;
    static std::mutex mutex;
    static std::set<std::string> logged;
    // Guards only the set of logged paths; the loading above runs outside the lock.
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.insert(path).second) std::fprintf(stderr, "shell: no picture %s\n", error.c_str());
    return nullptr;
}

std::shared_ptr<SKImage> SKImage::fromRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    // The signs are tested first, since a negative size cast to size_t would turn huge. A 2 by 3
    // picture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Unsigned, so shifting 255 left by 24 cannot overflow. At alpha 128 a channel of 200
            // is stored as 200 * 128 / 255 = 100.
            const uint32_t a = p[3];
            // Cairo keeps premultiplied native-endian ARGB.
            row[x] = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
        }
    }
    // Tells cairo the pixels were written directly, so it drops anything it cached from them.
    cairo_surface_mark_dirty(surface);
    return std::shared_ptr<SKImage>(new SKImage(surface));
}

} // namespace GEngine
