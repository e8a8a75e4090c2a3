// The bus music player: play and pause, track stepping with wrap, the duck of the scene's other
// sounds, and the level controller's stop.
#include "menus/MusicPlayerScript.h"

#include "MenuFixture.h"

namespace {

// These tests build a small level around one music player script and check how its flag, button
// picture, dancing cat and audio player move together. Build makes the scene and steps the engine
// once, so the script has already collected the scene's audio players and loaded a track before a
// test presses anything. The tests then call the script's methods directly instead of tapping
// buttons. The script's isPlayingMusic flag and its audio player's own state can differ, and
// several tests depend on which of the two a method goes by.
class MusicPlayerTest : public MenuFixture {
 protected:
  MusicPlayerScript* player = nullptr;
  platform::AudioSource* horn = nullptr;
  platform::Animator* cat = nullptr;
  platform::ui::SpriteRef play = platform::ui::MakeSprite("play");
  platform::ui::SpriteRef pause = platform::ui::MakeSprite("pause");

  // Call this before anything else in a test, as the pointers are null until it runs. The script's
  // fields are filled after AddComponent but still inside the engine.Build callback, and the Step
  // at the end comes before any check of what the start did.
  void Build(int tracks = 3) {
    engine.Build([&] {
      horn = &Make("Horn").AddComponent<platform::AudioSource>();
      horn->volume = 0.8f;
      auto& root = Make("Level");
      root.AddComponent<platform::AudioSource>();
      player = &root.AddComponent<MusicPlayerScript>();
      for (int i = 0; i < tracks; ++i)
        player->musicClips.push_back(platform::MakeClip("track" + std::to_string(i), 100));
      player->Playbtn = play;
      player->Pausebtn = pause;
      player->playPauseBtn = Make("PlayPause").AddComponent<platform::ui::Image>();
      cat = &Make("Cat").AddComponent<platform::Animator>();
      // The cat begins disabled, so finding it enabled after a press shows that the press did it.
      cat->SetEnabled(false);
      player->DancingcatAnimator = *cat;
    });
    engine.Step();
  }
  // Reads through the player's clip, so it needs a finished Build with at least one track.
  std::string Loaded() const { return player->musicPlayer->clip->name; }
};

TEST_F(MusicPlayerTest, StartLoadsTheFirstTrackSilentlyAndCollectsTheScenesPlayers) {
  Build();
  EXPECT_EQ(Loaded(), "track0");
  EXPECT_FALSE(player->musicPlayer->isPlaying());
  EXPECT_EQ(player->OtherAudioSources.size(), 2u);  // the horn and its own player
  EXPECT_EQ(player->Volumes, (std::vector<float>{0.8f, 1.0f}));
}

TEST_F(MusicPlayerTest, PlayPauseTogglesByThePlayersStateAndKeepsThePosition) {
  Build();
  player->PlayPauseMusic();
  EXPECT_TRUE(player->isPlayingMusic);
  EXPECT_TRUE(player->musicPlayer->isPlaying());
  EXPECT_TRUE(cat->enabled());
  EXPECT_EQ(player->playPauseBtn->overrideSprite, pause);
  RunSeconds(2);
  player->PlayPauseMusic();
  EXPECT_FALSE(player->isPlayingMusic);
  EXPECT_FALSE(cat->enabled());
  EXPECT_EQ(player->playPauseBtn->overrideSprite, play);
  const float at = player->musicPlayer->playbackTime();
  EXPECT_NEAR(at, 2, 0.05);
  RunSeconds(1);
  // Exact equality is meant: a paused player must not advance at all during the second that has
  // just run.
  EXPECT_EQ(player->musicPlayer->playbackTime(), at);
  player->PlayPauseMusic();  // resumes where it paused
  EXPECT_TRUE(player->isPlayingMusic);
  RunSeconds(1);
  EXPECT_NEAR(player->musicPlayer->playbackTime(), at + 1, 0.05);
}

TEST_F(MusicPlayerTest, TracksWrapBothWays) {
  struct Case {
    int tracks, from;
    bool next;
    int to;
  };
  const Case cases[] = {{3, 2, true, 0},  {3, 0, false, 2}, {3, 1, true, 2},
                        {3, 1, false, 0}, {1, 0, true, 0},  {1, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tracks) + " tracks from " + std::to_string(c.from));
    Build(c.tracks);
    // Only the index is set here, not the clip, so the right clip afterwards proves that the step
    // loaded it. With 3 tracks, next from 2 gives 0 and previous from 0 gives 2; with a single
    // track both ways lead back to 0.
    player->count = c.from;
    c.next ? player->NextTrack() : player->PrevTrack();
    EXPECT_EQ(player->count, c.to);
    EXPECT_EQ(Loaded(), "track" + std::to_string(c.to));
    EXPECT_FALSE(player->musicPlayer->isPlaying());  // paused: loaded, not started
    // Removes this round's player and its audio source before the next Build. The horn, cat and
    // button of earlier rounds stay in the scene, which does not affect the index or the clip
    // checked here.
    engine.Destroy(player->gameObject());
  }
}

TEST_F(MusicPlayerTest, SkippingWhileMusicIsOnPlaysTheNewTrack) {
  Build();
  player->PlayPauseMusic();
  player->NextTrack();
  EXPECT_EQ(Loaded(), "track1");
  EXPECT_TRUE(player->musicPlayer->isPlaying());
  // No frame has run since the skip, so a new track that starts at its beginning reads exactly 0.
  EXPECT_EQ(player->musicPlayer->playbackTime(), 0);
}

TEST_F(MusicPlayerTest, TheDuckLowersEveryCollectedPlayerAndRestoresTheirVolumes) {
  Build();
  platform::AudioSource* late = nullptr;
  // Created after Build has stepped the engine, so it is not among the players the script
  // collected.
  engine.Build([&] { late = &Make("Late").AddComponent<platform::AudioSource>(); });
  late->volume = 0.6f;
  // The flag is set by hand and nothing is playing, which shows that SetVolume goes by the flag
  // and not by the audio player.
  player->isPlayingMusic = true;
  player->SetVolume();
  EXPECT_FLOAT_EQ(horn->volume, 0.3f);
  EXPECT_FLOAT_EQ(player->musicPlayer->volume, 0.3f);  // its own music is ducked too
  EXPECT_FLOAT_EQ(late->volume, 0.6f);                 // came after start: left alone
  player->isPlayingMusic = false;
  player->SetVolume();
  // Each player gets back its own saved volume, not a common one: 0.8 for the horn and 1.0 for the
  // music.
  EXPECT_FLOAT_EQ(horn->volume, 0.8f);
  EXPECT_FLOAT_EQ(player->musicPlayer->volume, 1.0f);
}

TEST_F(MusicPlayerTest, AfterTheLevelStopsTheMusicOnePressPlaysFromTheStart) {
  Build();
  player->PlayPauseMusic();
  RunSeconds(3);
  player->StopMusic();
  EXPECT_FALSE(player->musicPlayer->isPlaying());
  EXPECT_TRUE(player->isPlayingMusic);  // the stop leaves flag, picture and cat alone
  EXPECT_EQ(player->playPauseBtn->overrideSprite, pause);
  EXPECT_TRUE(cat->enabled());
  // The flag still says on while the audio player is stopped. One press has to start the music, so
  // the toggle must follow the audio player's state; a toggle on the flag would need two presses.
  player->PlayPauseMusic();
  EXPECT_TRUE(player->musicPlayer->isPlaying());
  EXPECT_EQ(player->musicPlayer->playbackTime(), 0);
}

}  // namespace
