// Runs a test process headless and apart from the user's own files: HOME, the settings
// folder, the program folder, the temporary folder and Qt's runtime folder all lie in one
// fresh folder that is removed at the end.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::string pattern = "/tmp/korvel-test-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        return 2;
    }
    const std::filesystem::path root(name.data());
    for (const char* folder : {"home", "config", "data", "app", "tmp", "runtime"}) {
        std::filesystem::create_directories(root / folder);
    }
    // Qt wants a runtime folder that only the user may enter, and says so on every start
    // (test discovery included) when there is none.
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("KORVEL_HOME", (root / "app").c_str(), 1);
    ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code error;
    std::filesystem::remove_all(root, error);
    return result;
}
