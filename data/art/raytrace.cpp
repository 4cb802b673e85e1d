/*
 * Turns points of a picture block into rays and answers what those rays meet and how a surface
 * point is lit. RenderView asks CameraRay for a ray per sample and hands it to the caller's trace,
 * which decides the colour. The hit and light functions keep no state and expect unit directions
 * and normals.
 */
#include "data/art/raytrace.h"

#include <algorithm>
#include <cmath>

namespace art {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 Normalize(Vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    // A zero vector comes back unchanged, which avoids dividing by zero.
    return length > 0 ? v * (1.0f / length) : v;
}

Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction - normal * (2 * Dot(direction, normal)); }

float HitSphere(const Ray& ray, Vec3 centre, float radius) {
    const Vec3 oc = ray.origin - centre;
    // With a unit direction the quadratic's leading term is 1 and drops out. From 5 away, aimed at
    // the centre of a sphere of radius 1: b = -5, c = 24, disc = 1, so t = 4.
    const float b = Dot(oc, ray.direction);
    const float c = Dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return -1;
    const float root = std::sqrt(disc);
    const float t = -b - root;
    // The small threshold keeps a ray that starts on a surface from hitting it again at once; from
    // inside the sphere the far root is used.
    if (t > 1e-3f) return t;
    const float far = -b + root;
    return far > 1e-3f ? far : -1;
}

float HitPlane(const Ray& ray, float height) {
    if (std::fabs(ray.direction.y) < 1e-6f) return -1;
    const float t = (height - ray.origin.y) / ray.direction.y;
    return t > 1e-3f ? t : -1;
}

SphereHit HitNearestSphere(const Ray& ray, const std::vector<Sphere>& spheres) {
    SphereHit hit;
    for (size_t i = 0; i < spheres.size(); ++i) {
        const float t = HitSphere(ray, spheres[i].centre, spheres[i].radius);
        if (t > 0 && t < hit.distance) hit = {static_cast<int>(i), t};
    }
    return hit;
}

Ray CameraRay(const Camera& camera, float sx, float sy, int width, int height) {
    const Vec3 forward = Normalize(camera.target - camera.eye);
    // A view straight up or down makes this cross product zero, and then every pixel gets the same
    // ray.
    const Vec3 right = Normalize(Cross(Vec3{0, 1, 0}, forward));
    const Vec3 up = Cross(forward, right);
    // Pixels of the 320x200 screen are shown 1.2 times as tall as wide.
    const float aspect = static_cast<float>(width) / (static_cast<float>(height) * 1.2f);
    const float px = (2 * (sx + 0.5f) / static_cast<float>(width) - 1) * camera.fov * aspect;
    const float py = (1 - 2 * (sy + 0.5f) / static_cast<float>(height)) * camera.fov;
    return Ray{camera.eye, Normalize(forward + right * px + up * py)};
}

void RenderView(Canvas& canvas, int left, int top, int width, int height, const Camera& camera,
                const std::function<Rgb(const Ray& ray)>& trace) {
    PaintFourSamples(canvas, left, top, width, height, [&](float x, float y) {
        // CameraRay adds half a pixel itself, so the net shift is +0.25: x = 3 is traced at 3.25.
        return trace(CameraRay(camera, x - 0.25f, y - 0.25f, width, height));
    });
}

float Checker(float u, float v, float size, float blur) {
    u /= size, v /= size;
    // Floor, not truncation, keeps the squares either side of zero distinct: -0.5 falls in square
    // -1, 0.5 in square 0.
    if (blur <= 0) return ((static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) & 1) ? 0.0f : 1.0f;
    // The square wave averaged over a footprint of blur squares: edges stay
    // straight and hard up close, and far squares settle to an even grey.
    const float w = blur / size + 1e-4f;
    const auto box = [w](float t) {
        const auto tri = [](float s) { return std::fabs(s - 2 * std::floor(s / 2) - 1) ; };
        // The triangle wave is the square wave's integral, so this difference over w is its mean:
        // -1 within an even square, 1 within an odd one, 0 centred on an edge.
        return (tri(t + w * 0.5f) - tri(t - w * 0.5f)) / w;
    };
    return Clamp01(0.5f + 0.5f * box(u) * box(v));
}

float Lambert(Vec3 normal, Vec3 toLight) { return std::max(0.0f, Dot(normal, toLight)); }

float Specular(Vec3 normal, Vec3 toLight, Vec3 toEye, float power) {
    const Vec3 half = Normalize(toLight + toEye);
    return std::pow(std::max(0.0f, Dot(normal, half)), power);
}

}  // namespace art
