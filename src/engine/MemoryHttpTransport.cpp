#include "engine/MemoryHttpTransport.h"

#include <utility>

namespace engine {

void MemoryHttpTransport::Send(HttpRequest request, Done done) {
  HttpResponse response;
  if (handler_) {
    response = handler_(request);
  } else {
    response.error = kNoNetwork;
  }
  sent_.push_back(std::move(request));
  waiting_.push_back({std::move(response), std::move(done)});
}

void MemoryHttpTransport::Poll() {
  // A callback may send again; what it sends waits for the next poll.
  std::vector<Waiting> answered;
  answered.swap(waiting_);
  for (Waiting& waiting : answered) {
    if (waiting.done) {
      waiting.done(std::move(waiting.response));
    }
  }
}

}  // namespace engine
