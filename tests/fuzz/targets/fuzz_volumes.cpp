// The volume preferences (prefvol.raw): any content gives steps 0..9, which survive a save.
#include "FuzzSupport.h"

#include "frontend/Menu.h"

FUZZ_DECLARE(Volumes)
{
    Fuzz_SetUp();
    Fuzz_WriteFile("prefvol.raw", data, size);
    LoadDefaultVolumes();
    FUZZ_CHECK(vol_music >= 0 && vol_music <= 9 && vol_sample >= 0 && vol_sample <= 9);
    long w = Menu_VolumeBarWidth(vol_music) + Menu_VolumeBarWidth(vol_sample);
    FUZZ_CHECK(w >= 0);
    long music = vol_music, sample = vol_sample;
    SaveDefaultVolumes();
    LoadDefaultVolumes();
    FUZZ_CHECK(vol_music == music && vol_sample == sample);
    return 0;
}
