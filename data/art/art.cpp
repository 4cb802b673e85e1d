// Writes every picture, palette and font file of demo and endpart. The
// recipes are code; the same bytes come out on every run.
#include "data/art/art.h"

#include <exception>
#include <iostream>

#include "data/art/pcx.h"
#include "data/art/recipes.h"
#include "data/output_file.h"

namespace {

bool WritePcx(const std::string& directory, const std::string& name, const art::Picture& picture) {
    return WriteOutputFile(directory, name, art::EncodePcx(picture.pixels, picture.palette));
}

}  // namespace

// The pictures are made before the first write, so an exception from a recipe leaves no file of
// this run behind. Exceptions do not leave this function: they become a message and false.
bool WritePictureFiles(const std::string& directory) {
    try {
        const art::RawPicture mascot = art::MakeMascot();
        const art::RawPicture presents = art::MakePresentsBand();
        const art::FontArt font = art::MakeBigFont();
        const art::Picture titleCard = art::MakeTitleCard();
        const art::Picture boing = art::MakeBoingPicture();
        const art::Picture greetings = art::MakeGreetingsPicture();
        const art::CreditPictures credits = art::MakeCreditPictures();
        const art::Picture members = art::MakeMembersPicture();

        // Palettes 1 to 8, in the order the programs number them.
        const art::Palette* palettes[] = {&font.typewriter, &boing.palette,       &presents.palette,
                                          &mascot.palette,  &greetings.palette,   &font.title,
                                          &credits.code.palette, &members.palette};
        // The palettes lie end to end with no header or index, so a palette's place in the array
        // above is the only thing that gives it its number. The title card, GfX and MuZa palettes
        // are not among them; those go only to the PCX encoder.
        std::vector<uint8_t> paletteFile;
        for (const art::Palette* palette : palettes) paletteFile.insert(paletteFile.end(), palette->begin(), palette->end());

        bool ok = WriteOutputFile(directory, "C00lpal.dat", paletteFile);
        // The write stands left of && so that it is still tried after an earlier one has failed;
        // with ok first, one failure would skip the remaining files. A false result sticks to the
        // end.
        ok = WriteOutputFile(directory, "DIXXO.DAT", mascot.bytes) && ok;
        ok = WriteOutputFile(directory, "presents.dat", presents.bytes) && ok;
        ok = WriteOutputFile(directory, "Fontit.DAT", font.bytes) && ok;
        ok = WritePcx(directory, "pu3.pcx", titleCard) && ok;
        ok = WritePcx(directory, "cool2.pcx", boing) && ok;
        ok = WritePcx(directory, "TL_Pik.PCX", greetings) && ok;
        ok = WritePcx(directory, "CODE.PCX", credits.code) && ok;
        ok = WritePcx(directory, "GfX.PCX", credits.gfx) && ok;
        ok = WritePcx(directory, "MuZa.PCX", credits.muzak) && ok;
        ok = WritePcx(directory, "members.pcx", members) && ok;
        return ok;
    } catch (const std::exception& error) {
        std::cerr << "datagen: " << error.what() << '\n';
        return false;
    }
}
