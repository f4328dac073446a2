// The DOT text of the story map: labels are cut to a few characters, counted
// as characters (a surrogate pair is one), and backslashes are escaped.
#include <gtest/gtest.h>

#include "core/story/story_graph.h"
#include "map/map_dot.h"

namespace velmora::map {

TEST(StoryMapDot, LabelsAreCutByCharactersAndEscaped)
{
    // The heading: 19 characters, then a surrogate pair as the 20th, then more.
    const std::u16string heading = std::u16string(19, u'あ') + u"\U00020B9F" + u"いう";
    const ScenarioData data{{u"1:" + heading}, {u"C:\\game\\start"}};
    const std::string dot = storyMapDot(buildStoryGraph(data), 1);
    const std::string expectedHeading = "1: あああああああああああああああああああ\xF0\xA0\xAE\x9F\xE2\x80\xA6";
    EXPECT_NE(dot.find(expectedHeading), std::string::npos) << dot;
    EXPECT_NE(dot.find("C:\\\\game\\\\start"), std::string::npos) << dot;
}

} // namespace velmora::map
