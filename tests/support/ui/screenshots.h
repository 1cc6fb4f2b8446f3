#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// The pictures the tests leave of windows, in build/tests/screenshots/. The
// build's path is bytes that need not be UTF-8, and a QString path cannot
// carry such bytes: the PNG is made in memory and written by the byte path.
inline std::filesystem::path screenshotPath(const QString& name)
{
    std::filesystem::path folder = std::filesystem::path(KORVEL_TEST_BINARY_DIR) / "screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder / name.toStdString();
}

// The layout tests look at many windows again and again as they stand;
// a picture the program saved already, unchanged, is not encoded again.
inline bool savedAlready(const QImage& picture, const QString& name)
{
    static std::map<QString, std::pair<QSize, size_t>> saved;
    std::pair<QSize, size_t> seen(picture.size(), qHashBits(picture.constBits(), picture.sizeInBytes()));
    auto [at, added] = saved.try_emplace(name, seen);
    if (added || at->second != seen) {
        at->second = seen;
        return false;
    }
    return true;
}

inline bool saveScreenshot(const QImage& picture, const QString& name)
{
    if (savedAlready(picture, name))
        return true;
    QByteArray png;
    QBuffer buffer(&png);
    // The quickest compression zlib has: the pictures are many, and
    // encoding them took most of the layout tests' time.
    constexpr int quickest = 80;
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", quickest))
        return false;
    std::ofstream out(screenshotPath(name), std::ios::binary);
    out.write(png.constData(), png.size());
    return static_cast<bool>(out.flush());
}

inline bool saveScreenshot(const QPixmap& picture, const QString& name)
{
    return saveScreenshot(picture.toImage(), name);
}
