// A push-message file: a refused file gives exactly one error line; a message that loads saves
// back to a file that loads to the same message.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/messaging/MessagingClient.h"

using platform::messaging::Message;
using platform::messaging::MessagingClient;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::QuietLog log;
  const auto message = MessagingClient::ParseMessageText(fuzz::Text(data, size), "message.json");
  FUZZ_CHECK(log.Errors() == (message ? 0 : 1));
  if (!message) return 0;
  const nlohmann::json written{{"from", message->From},
                               {"messageId", message->MessageId},
                               {"title", message->Title},
                               {"body", message->Body},
                               {"data", message->Data}};
  const auto back = MessagingClient::ParseMessageText(written.dump(), "message.json");
  FUZZ_CHECK(back && *back == *message);
  return 0;
}
