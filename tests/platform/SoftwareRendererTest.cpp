// Multisampling is left to GPUs: the renderer strings that name a CPU rasterizer, and the ones
// that only look alike.
#include <gtest/gtest.h>

#include "platform/gl/SoftwareRenderer.h"

using platform::gl::IsSoftwareRenderer;

TEST(SoftwareRendererTest, CpuRasterizersAreToldFromGpus) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
       "SwiftShader driver-5.0.0)",
       true},
      {"Apple Software Renderer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"Adreno (TM) 650", false},
      {"Mali-G78", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}
