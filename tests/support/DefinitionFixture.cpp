#include "support/DefinitionFixture.h"

std::string DefinitionFixture::Text() const
{
    std::string text = "<module_def format_version=\"1\">\n";
    text += "  <game_info><title>" + title +
            "</title><author>A</author><url>U</url><copyright>C</copyright>"
            "<min_qx_version>1.4</min_qx_version></game_info>\n";
    // game_info_ex is written only when newGameImage is set.
    if (newGameImage) {
        text += "  <game_info_ex><new_game_image>" + *newGameImage + "</new_game_image></game_info_ex>\n";
    }
    text += "  <game_id><unique_id>test</unique_id><version>1</version></game_id>\n";
    text += "  <board_settings><board_image>" + boardImage +
            "</board_image><label_font_name>Arial</label_font_name><label_font_size>8</label_font_size>"
            "<label_is_transparent>True</label_is_transparent></board_settings>\n";
    text += "  <image_settings><mask_html_color>#FF00FF</mask_html_color><pallet_img_width>32</pallet_img_width>"
            "<pallet_img_height>32</pallet_img_height><map_image_width>32</map_image_width>"
            "<map_image_height>32</map_image_height></image_settings>\n";
    text += "  <tabs>\n    <category name=\"Units\">\n";
    for (const TokenFixture& token : tokens) {
        // The caption repeats the token id. The click region is always 32 by 32, matching the
        // image sizes set above.
        text += "      <token token_id=\"" + token.id + "\" token_type=\"" + token.type + "\"><pallet_image>" +
                token.pallet + "</pallet_image><drag_image>" + token.drag + "</drag_image><map_image>" + token.map +
                "</map_image><caption>" + token.id +
                "</caption><click_region_x>0</click_region_x><click_region_y>0</click_region_y>"
                "<click_region_w>32</click_region_w><click_region_h>32</click_region_h></token>\n";
    }
    text += "    </category>\n  </tabs>\n";
    // initialSetup is placed verbatim; by default it is empty, which gives an empty element.
    text += "  <initial_setup_wbf>" + initialSetup + "</initial_setup_wbf>\n";
    text += "</module_def>\n";
    return text;
}

std::string WithHeaderEndingAt(std::string text, std::size_t byte)
{
    const std::string copyright = "<copyright>";
    // end is the 0-based index just past the ">" of </game_id>, which is also that ">"'s 1-based
    // position. Inserting byte - end characters moves it to byte: with end 400 and byte 500, 100
    // 'c's go in.
    const std::size_t end = text.find("</game_id>") + std::string("</game_id>").size();
    text.insert(text.find(copyright) + copyright.size(), byte - end, 'c');
    return text;
}
