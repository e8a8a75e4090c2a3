// The remote configuration file: a refused file gives exactly one error line; values that load
// save back to a file that loads to the same values, and reading them never fails.
#include "FuzzSupport.h"
#include "platform/remoteconfig/RemoteConfigClient.h"

using platform::remoteconfig::RemoteConfigClient;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::QuietLog log;
  const auto values = RemoteConfigClient::ParseValues(fuzz::Text(data, size), "remote.json");
  FUZZ_CHECK(log.Errors() == (values ? 0 : 1));
  if (!values) return 0;
  const auto back = RemoteConfigClient::ParseValues(values->dump(), "remote.json");
  FUZZ_CHECK(back && *back == *values);
  return 0;
}
