#pragma once

// Points, sizes, rectangles and transforms in the plane.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

/// A place or an offset. Its constructor takes any kind of number, so `{width / 2, 0}` needs no casts.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    template <class X, class Y>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    constexpr Point(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr bool operator==(const Point&) const = default;

    constexpr float dot(Point other) const { return x * other.x + y * other.y; }
    constexpr float cross(Point other) const { return x * other.y - y * other.x; }
    float length() const { return std::hypot(x, y); }
    float distance(Point other) const { return (*this - other).length(); }
    /// The same direction at length 1; zero stays zero.
    Point normalized() const { return *this == Point() ? Point() : *this / length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    requires std::is_arithmetic_v<W> && std::is_arithmetic_v<H>
    constexpr Size(W width, H height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
    constexpr Size operator-(Size other) const { return {width - other.width, height - other.height}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size&) const = default;

    constexpr bool isEmpty() const { return !(width > 0 && height > 0); }
    constexpr Point center() const { return {width / 2, height / 2}; }
    /// The point at these fractions of the width and the height.
    constexpr Point at(Point fraction) const { return {width * fraction.x, height * fraction.y}; }
};

/// An upright rectangle. Its tests include the edges.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
    template <class X, class Y, class W, class H>
    constexpr Rect(X x, Y y, W width, H height) : origin(x, y), size(width, height) {}

    static constexpr Rect fromEdges(float minX, float minY, float maxX, float maxY) {
        return {minX, minY, maxX - minX, maxY - minY};
    }

    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Point center() const { return {midX(), midY()}; }
    constexpr bool isEmpty() const { return size.isEmpty(); }

    constexpr bool contains(Point point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }

    /// The common part; of size 0 when there is none.
    constexpr Rect intersection(const Rect& other) const {
        const float left = std::max(minX(), other.minX());
        const float bottom = std::max(minY(), other.minY());
        return fromEdges(left, bottom, std::max(left, std::min(maxX(), other.maxX())),
                         std::max(bottom, std::min(maxY(), other.maxY())));
    }
    /// The smallest rectangle that holds both.
    constexpr Rect united(const Rect& other) const {
        return fromEdges(std::min(minX(), other.minX()), std::min(minY(), other.minY()), std::max(maxX(), other.maxX()),
                         std::max(maxY(), other.maxY()));
    }
    /// Smaller by `dx` on the left and the right and by `dy` above and below; larger for negative amounts.
    constexpr Rect inset(float dx, float dy) const {
        return fromEdges(minX() + dx, minY() + dy, maxX() - dx, maxY() - dy);
    }
    constexpr Rect moved(Point offset) const { return {origin + offset, size}; }
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform translation(Point offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    /// Clockwise, with y pointing up.
    static Transform rotation(float degrees) {
        const float sine = std::sin(toRadians(degrees));
        const float cosine = std::cos(toRadians(degrees));
        return {cosine, -sine, sine, cosine, 0, 0};
    }

    constexpr bool operator==(const Transform&) const = default;

    /// The map that applies `inner` first and this one second.
    constexpr Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }

    /// The upright box around the mapped rectangle.
    constexpr Rect apply(const Rect& rect) const {
        const Point corner = apply(rect.origin);
        const Point along{a * rect.size.width, b * rect.size.width};
        const Point up{c * rect.size.height, d * rect.size.height};
        return Rect::fromEdges(corner.x + std::min(along.x, 0.f) + std::min(up.x, 0.f),
                               corner.y + std::min(along.y, 0.f) + std::min(up.y, 0.f),
                               corner.x + std::max(along.x, 0.f) + std::max(up.x, 0.f),
                               corner.y + std::max(along.y, 0.f) + std::max(up.y, 0.f));
    }

    /// A map that flattens the plane has no inverse; the result then gives points that no rectangle contains.
    Transform inverted() const {
        const float scale = 1 / (a * d - b * c);
        return {d * scale, -b * scale, -c * scale, a * scale, (c * ty - d * tx) * scale, (b * tx - a * ty) * scale};
    }
};

}
