#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

/// A small window that is never shown, cleared to black, whose drawn pixels
/// can be read back before display().
class HiddenWindow
{
public:
    static constexpr unsigned kSize = 400;

    HiddenWindow() : m_window(sf::VideoMode(kSize, kSize), "Kestrelmoor test")
    {
        m_window.setVisible(false);
        m_window.clear(sf::Color::Black);
    }

    sf::RenderWindow& window() { return m_window; }

    /// What has been drawn so far.
    sf::Image pixels()
    {
        sf::Texture copy;
        copy.create(kSize, kSize);
        copy.update(m_window);
        return copy.copyToImage();
    }

private:
    sf::RenderWindow m_window;
};

/// A point of the window and the colour expected there.
struct ExpectedPixel
{
    unsigned x;
    unsigned y;
    sf::Color color;
};

inline void expectPixels(const sf::Image& image, const std::vector<ExpectedPixel>& expected,
                         const std::string& what)
{
    for (const ExpectedPixel& point : expected) {
        const sf::Color actual = image.getPixel(point.x, point.y);
        EXPECT_EQ(actual, point.color)
            << what << " at (" << point.x << ", " << point.y << "): got " << int(actual.r) << " "
            << int(actual.g) << " " << int(actual.b) << " " << int(actual.a);
    }
}

/// A picture of one colour.
inline sf::Image solidImage(unsigned width, unsigned height, sf::Color color)
{
    sf::Image image;
    image.create(width, height, color);
    return image;
}

/// Saves the picture in the test's temporary folder and gives its path.
/// Test processes run in parallel and share that folder, so the picture is
/// written under a name of this process's own and then renamed into place:
/// another process never reads a half-written file.
inline std::string savedImage(const sf::Image& image, const std::string& fileName)
{
    const std::string path = ::testing::TempDir() + fileName;
    const std::string partial = path + "." + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(image.saveToFile(partial)) << partial;
    EXPECT_EQ(std::rename(partial.c_str(), path.c_str()), 0) << path;
    return path;
}
