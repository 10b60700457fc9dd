/*
 * Stands in for the common dialogs: the installed recorder logs each request, then replies from a
 * queue of functions kept with the log in one static object. Ready-made replies are wrapped as
 * functions that ignore their request, so both kinds of script take one path. The Answer functions
 * build replies, leaving the fields of other dialogs at their defaults.
 */
#include "platform/testing/chooser_script.h"

#include <deque>
#include <iterator>

namespace platform::driver {
namespace {

struct Script {
  std::deque<ChooserAction> answers;
  std::vector<ChooserRequest> shown;
};

Script& TheScript() {
  static Script script;
  return script;
}

ChooserReply Record(const ChooserRequest& request) {
  Script& script = TheScript();
  script.shown.push_back(request);
  if (script.answers.empty()) return AnswerCancel();
  // Taken off the queue before it runs, so an action that opens another chooser gets the next
  // answer, and one that scripts new answers does not destroy itself.
  const ChooserAction action = std::move(script.answers.front());
  script.answers.pop_front();
  return action(request);
}

}  // namespace

void InstallChooserScript() { SetChooserRecorder(Record); }

void ScriptChooserAnswers(std::vector<ChooserReply> answers) {
  std::vector<ChooserAction> actions;
  for (ChooserReply& answer : answers) actions.emplace_back([answer = std::move(answer)](const ChooserRequest&) { return answer; });
  ScriptChooserActions(std::move(actions));
}

void ScriptChooserActions(std::vector<ChooserAction> actions) {
  // Replaces what is left of an earlier script: two unused answers followed by a script of one
  // leave one.
  TheScript().answers.assign(std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
}

ChooserReply AnswerCancel() { return ChooserReply{}; }

ChooserReply AnswerPath(const std::filesystem::path& path, int filterIndex) {
  ChooserReply reply;
  reply.accepted = true;
  reply.path = path;
  reply.filterIndex = filterIndex;
  return reply;
}

ChooserReply AnswerColour(ColourRef colour, std::optional<CustomColours> custom) {
  ChooserReply reply;
  reply.accepted = true;
  reply.colour = colour;
  reply.customColours = custom;
  return reply;
}

ChooserReply AnswerFont(const FontRecord& font, int pointTenths) {
  ChooserReply reply;
  reply.accepted = true;
  reply.font = font;
  reply.pointTenths = pointTenths;
  return reply;
}

ChooserReply AnswerPrinter(const std::string& printer, bool landscape) {
  ChooserReply reply;
  reply.accepted = true;
  reply.printer = printer;
  reply.landscape = landscape;
  return reply;
}

const std::vector<ChooserRequest>& ShownChoosers() { return TheScript().shown; }

void ClearShownChoosers() {
  TheScript().shown.clear();
  TheScript().answers.clear();
}

}  // namespace platform::driver
