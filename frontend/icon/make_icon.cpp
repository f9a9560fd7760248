// Writes the application's icon in every size it ships in: project1-SIZE.png for each size for
// the desktop, project1.ico with all of them for Windows builds, and project1-SIZE.argb, the raw
// premultiplied pixels that the Qt program carries, so that it needs no image decoder at start-up.
//
//     make_icon OUTPUT_DIR SIZE...

#include "draw_icon.h"
#include "image_files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool write(const std::filesystem::path& path, const icon::Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// A size from 1 to 256, or 0 when the text is none.
int sizeFrom(const char* text)
{
    try {
        std::size_t used = 0;
        const int size = std::stoi(text, &used);
        return used == std::string(text).size() && size >= 1 && size <= 256 ? size : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "make_icon: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }

    std::vector<icon::IconImage> images;
    for (int arg = 2; arg < argc; ++arg) {
        const int size = sizeFrom(argv[arg]);
        if (size == 0) {
            std::fprintf(stderr, "make_icon: %s is not a size from 1 to 256\n", argv[arg]);
            return 2;
        }
        const std::vector<std::uint32_t> pixels = icon::drawIcon(size);
        const std::string name = "project1-" + std::to_string(size);
        icon::IconImage& image = images.emplace_back(icon::IconImage{size, icon::pngFile(pixels, size)});
        if (!write(out / (name + ".argb"), icon::rawPixels(pixels))
            || !write(out / (name + ".png"), image.png)) {
            return 1;
        }
    }
    return write(out / "project1.ico", icon::icoFile(images)) ? 0 : 1;
}
