#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GlTestSupport.h"

namespace {

void displayNothing() {}

// Creates the one GLUT window of the test binary. Done here, after InitGoogleTest, so that listing
// the tests needs no display.
class GlWindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            // glutInit would end the process; a fatal failure here fails the run and skips the tests.
            FAIL() << "the GL tests need an X display (DISPLAY is not set)";
        }
        int argc = 1;
        char name[] = "brellix_gl_tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
        glutInitWindowPosition(0, 0);
        glutInitWindowSize(GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
        glutCreateWindow("BRELLIX GL TESTS");
        glutDisplayFunc(displayNothing);
        glViewport(0, 0, GL_TEST_WINDOW_WIDTH, GL_TEST_WINDOW_HEIGHT);
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlWindowEnvironment);
    return RUN_ALL_TESTS();
}
