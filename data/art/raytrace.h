// A tiny raytracer for the pictures: vectors, spheres, the floor plane,
// checkerboards and Phong light.
#pragma once

#include <functional>
#include <vector>

#include "data/art/canvas.h"

namespace art {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalize(Vec3 v);
Vec3 Reflect(Vec3 direction, Vec3 normal);

struct Ray {
    Vec3 origin, direction;  // direction of length 1
};

// Distance along the ray to the sphere's near side, or a negative value.
float HitSphere(const Ray& ray, Vec3 centre, float radius);
// Distance to the horizontal plane y = height, or a negative value.
float HitPlane(const Ray& ray, float height);

struct Sphere {
    Vec3 centre;
    float radius;
};

// The sphere of a scene that a ray meets first: its place in the list, or
// -1 and a far distance when the ray meets none.
struct SphereHit {
    int index = -1;
    float distance = 1e9f;
};

SphereHit HitNearestSphere(const Ray& ray, const std::vector<Sphere>& spheres);

// A pinhole camera at eye looking at target; fov is the vertical half angle's tangent.
struct Camera {
    Vec3 eye, target;
    float fov;
};

// The ray through (sx, sy) in pixels of a width x height screen, y growing downward.
Ray CameraRay(const Camera& camera, float sx, float sy, int width, int height);

// Renders the camera's view into the width x height block at (left, top),
// four rays to a pixel around its centre.
void RenderView(Canvas& canvas, int left, int top, int width, int height, const Camera& camera,
                const std::function<Rgb(const Ray& ray)>& trace);

// 1 or 0 by the squares of size on the plane; a soft edge keeps distant squares from shimmering.
float Checker(float u, float v, float size, float blur);

// Diffuse plus specular light of one lamp, with ambient.
float Lambert(Vec3 normal, Vec3 toLight);
float Specular(Vec3 normal, Vec3 toLight, Vec3 toEye, float power);

}  // namespace art
